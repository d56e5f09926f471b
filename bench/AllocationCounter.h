#pragma once

// Every allocation of the bench process, counted, so that a benchmark can show that its loop
// makes none.
namespace bench {
long Allocations();
}
