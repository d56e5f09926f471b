#pragma once
#include <cstdint>
#include <string>

#include "game/economy/cloud/IServiceListener.h"

namespace Cloud {

// The client of the account back end ("VellmorID"). Every start operation sends one request
// and returns; the outcome reaches only the listener passed in, in a later frame (or at once
// when the stored log-in is missing). A request that cannot be sent at all (no usable address,
// no key material) reports its operation's failure on the next frame. Nothing is queued, retried or cancelled. A listener that
// is a scene component and is destroyed before the reply is not called; any other listener
// must outlive its requests.
// The back end's address and access key come from the deployment settings.
class Service {
public:
    static constexpr int32_t ItemsAmount = 10;
    static constexpr int32_t SkinsAmount = 18;
    static constexpr int32_t MissionsAmount = 0;

    static void StartUserRegistration(IServiceListener* listener, const std::string& username,
                                      const std::string& password, int32_t kms, int32_t coins,
                                      const std::string& skins, const std::string& items, int32_t missions);
    static void StartGetAllUserData(IServiceListener* listener);
    static void StartGetAllUserData(IServiceListener* listener, const std::string& username,
                                    const std::string& password);
    static void StartUpdateAllUserData(IServiceListener* listener, int32_t kms, int32_t coins,
                                       const std::string& skins, const std::string& items, int32_t missions);
    static void StartUpdateShopUserData(IServiceListener* listener, int32_t kms, int32_t coins,
                                        const std::string& skins, const std::string& items);
    static void StartUpdateUserStats(IServiceListener* listener, int32_t kms, int32_t coins);
    static void StartGetBanStatus(IServiceListener* listener);
    static void StartGetLoginValidation(IServiceListener* listener);
    static void StartChangePassword(IServiceListener* listener, const std::string& newPassword);
    static void StartRequestEmailBind(IServiceListener* listener, const std::string& email);
    static void StartConfirmEmailBind(IServiceListener* listener, const std::string& code);
    static void StartGetEmailBindStatus(IServiceListener* listener);
    static void StartRequestPasswordReset(IServiceListener* listener, const std::string& username);
    static void StartConfirmPasswordReset(IServiceListener* listener, const std::string& username,
                                          const std::string& code, const std::string& newPassword);

    static bool IsInternetAvailable();
    // The stored log-in, decrypted anew at each call. A stored value that does not decrypt
    // reads as "" (logged once as an error), so it counts as no log-in.
    static std::string GetUsername();
    static std::string GetPassword();
    static void SetUsername(const std::string& username);
    static void SetPassword(const std::string& password);
    static bool IsLocalLoginSaved();

private:
    static constexpr const char* UrlUserRegistration = "/RegisterNewUser";
    static constexpr const char* UrlGetAllUserData = "/GetExistingUserFullData";
    static constexpr const char* UrlUpdateAllUserData = "/UpdateAllUserData";
    static constexpr const char* UrlUpdateShopUserData = "/UpdateShopUserData";
    static constexpr const char* UrlUpdateUserStats = "/UpdateUserGameStats";
    static constexpr const char* UrlGetBanStatus = "/GetBanStatus";
    static constexpr const char* UrlGetLoginValidation = "/GetLoginValidation";
    static constexpr const char* UrlChangePassword = "/ChangeUserPassword";
    static constexpr const char* UrlRequestEmailBind = "/RequestEmailBind";
    static constexpr const char* UrlConfirmEmailBind = "/ConfirmEmailBind";
    static constexpr const char* UrlRequestPasswordReset = "/RequestPasswordReset";
    static constexpr const char* UrlConfirmPasswordReset = "/ConfirmPasswordReset";
    static constexpr const char* UrlGetEmailBindStatus = "/GetEmailBindStatus";

    static void ContinueGetAllUserData(IServiceListener* listener, const std::string& username,
                                       const std::string& plainPassword);
    static std::string ReadStored(const char* key);
};

}  // namespace Cloud
