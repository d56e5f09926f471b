/*
 * Stores the index before raising onFinish, so listeners already find the new value.
 */
#include "game/data/Localization/LangSetUp.h"

#include "engine/storage/KeyValueStore.h"

namespace Localization {

void LangSetUp::SelectLang(int langIndex) {
    engine::KeyValueStore::Current().SetInt("lang", langIndex);
    onFinish.Invoke();
}

}  // namespace Localization
