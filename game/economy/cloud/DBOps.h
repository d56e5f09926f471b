#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "game/economy/cloud/ResultHolder.h"
#include "game/economy/cloud/UserData.h"

// The older client of the account back end, over its lower-camel-case paths. Each call is a
// routine that the caller runs on one of its components; a query sets its result holder
// exactly once (false or none on any failure), the two updates report only to the log. It
// shares the stored log-in ("user", "password") with Cloud::Service, in the same form.
class DBOps {
public:
    static constexpr int32_t ItemsAmount = 10;
    static constexpr int32_t SkinsAmount = 18;
    static constexpr int32_t MissionsAmount = 4;

    static std::string GetUsername();
    static std::string GetPassword();
    static void SetUsername(const std::string& username);
    static void SetPassword(const std::string& password);
    static bool IsInternetAvailable();

    using BoolResult = std::shared_ptr<ResultHolder<bool>>;
    using UserResult = std::shared_ptr<ResultHolder<std::optional<UserData>>>;

    static engine::Routine CallSaveUserDataFunction(std::string jsonData, BoolResult tcs);
    static engine::Routine CallCheckUserExistsFunction(std::string username, BoolResult tcs);
    static engine::Routine CallIsDeviseBannedFunction(std::string deviceID, BoolResult tcs);
    static engine::Routine CallCheckUserPasswordFunction(std::string username, std::string password, BoolResult tcs);
    static engine::Routine CallApplyUserFunctionCoroutine(std::string username, std::string password, UserResult tcs);
    static engine::Routine CallGetUserStatsFunctionCoroutine(std::string username, std::string password,
                                                             UserResult tcs);
    static engine::Routine CallUpdateUserProfileFunction(UserData user);
    static engine::Routine CallUpdateUserStatsFunction(UserData user);

private:
    static constexpr const char* FunctionUrlGetUserStats = "/getUserStats";
    static constexpr const char* FunctionUrlUpdateUserStats = "/updateUserStats";
    static constexpr const char* FunctionUrlUpdateUser = "/updateUserProfile";
    static constexpr const char* FunctionUrlCheckUserExists = "/checkUserExists";
    static constexpr const char* FunctionUrlCheckUserPassword = "/checkUserPassword";
    static constexpr const char* FunctionUrlApplyUser = "/applyUser";
    static constexpr const char* FunctionUrlSaveUserData = "/RegisterNewUser";
    static constexpr const char* FunctionUrlIsDeviceBanned = "/isDeviceBanned";

    static std::optional<std::string> ReadStored(const char* key);
    static engine::Routine FetchUser(const char* path, std::string username, std::string password, UserResult tcs);
    static engine::Routine Update(const char* path, std::string body);
};
