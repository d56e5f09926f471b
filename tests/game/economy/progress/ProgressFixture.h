#pragma once
// A back-end stand-in shared by a test suite, and a fresh runtime per test pointed at it.
#include <gtest/gtest.h>

#include <string>

#include "apps/account_backend/BackendProcess.h"
#include "engine/net/HttpClient.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/fixtures/CloudFixture.h"
#include "game/economy/fixtures/RecordingListener.h"
#include "support/Harness.h"

namespace test {

class ProgressAgainstBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new BackendProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { PointAtBackend(); }
    void PointAtBackend() {
        UseFixtureSettings(h.rt());
        UseBackend(h.rt(), server->baseUrl(), server->cert().string(), server->accessKey());
    }

    // Starts one request through a recording listener and steps until it has heard back.
    template <class F> std::string Run(F&& start) {
        RecordingListener l;
        start(l);
        EXPECT_TRUE(StepUntil(h, [&] { return !l.calls.empty(); }));
        return l.Joined();
    }
    // A new account holding this record; the log-in is stored, as after registration.
    void Register(const std::string& user, int kms, int coins, const std::string& skins, const std::string& items,
                  int missions = 0) {
        ASSERT_EQ(Run([&](auto& l) {
                      Cloud::Service::StartUserRegistration(&l, user, "pw", kms, coins, skins, items, missions);
                  }),
                  "OnUserRegistrationSuccess");
    }
    // The account record as the back end now holds it.
    std::string Fetch(const std::string& user) {
        return Run([&](auto& l) { Cloud::Service::StartGetAllUserData(&l, user, "pw"); });
    }
    bool Idle() { return engine::HttpClient::Current().inFlight() == 0; }

    static inline BackendProcess* server = nullptr;
    Harness h;
};

}  // namespace test
