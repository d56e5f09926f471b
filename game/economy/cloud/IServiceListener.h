#pragma once
#include <string>

namespace Cloud {

// Outcomes of the account client's requests. Each request reports to the one listener it was
// started with; every callback has an empty default so a listener overrides only what it uses.
class IServiceListener {
public:
    virtual ~IServiceListener() = default;

    virtual void OnUserRegistrationSuccess() {}
    virtual void OnUserRegistrationFailed(const std::string& /*msg*/) {}
    virtual void OnUserAlreadyExists() {}
    virtual void OnGetAllUserDataSuccess(int /*kms*/, int /*coins*/, const std::string& /*skins*/,
                                         const std::string& /*items*/, int /*missions*/) {}
    virtual void OnGetAllUserDataFailed(const std::string& /*msg*/) {}
    virtual void OnUserNotFound() {}
    virtual void OnPasswordIncorrect() {}
    virtual void OnUpdateAllUserDataSuccess() {}
    virtual void OnUpdateAllUserDataFailed(const std::string& /*msg*/) {}
    virtual void OnUpdateShopUserDataSuccess() {}
    virtual void OnUpdateShopUserDataFailed(const std::string& /*msg*/) {}
    virtual void OnUpdateUserStatsSuccess() {}
    virtual void OnUpdateUserStatsFailed(const std::string& /*msg*/) {}
    virtual void OnGetBanStatusSuccess(bool /*isBanned*/) {}
    virtual void OnGetBanStatusFailed(const std::string& /*msg*/) {}
    virtual void OnGetLoginValidationSuccess(bool /*valid*/) {}
    virtual void OnGetLoginValidationFailed(const std::string& /*msg*/) {}
    virtual void OnPasswordChangeSuccess() {}
    virtual void OnPasswordChangeFailed(const std::string& /*msg*/) {}
    virtual void OnRequestEmailBindSuccess() {}
    virtual void OnRequestEmailBindFailed(const std::string& /*msg*/) {}
    virtual void OnConfirmEmailBindSuccess() {}
    virtual void OnConfirmEmailBindFailed(const std::string& /*msg*/) {}
    virtual void OnVerificationCodeIncorrect() {}
    virtual void OnVerificationCodeExpired() {}
    virtual void OnRequestPasswordResetSuccess(const std::string& /*maskedEmail*/) {}
    virtual void OnRequestPasswordResetFailed(const std::string& /*msg*/) {}
    virtual void OnNoEmailBinded() {}
    virtual void OnConfirmPasswordResetSuccess() {}
    virtual void OnConfirmPasswordResetFailed(const std::string& /*msg*/) {}
    virtual void OnGetEmailBindStatusSuccess(const std::string& /*email*/) {}
    virtual void OnGetEmailBindStatusFailed(const std::string& /*msg*/) {}
};

}  // namespace Cloud
