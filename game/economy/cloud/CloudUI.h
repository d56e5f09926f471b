/*
 * Ties the widgets of several account windows to requests that are answered later. Private
 * handlers take the clicks, the input rules judge the text, and the listener overrides take the
 * answers, some of which carry no arguments at all. What an answer lacks has to come from the
 * object itself, so the typed user name and password, the e-mail address and the time of the last
 * mailed code are members that outlive the click. The static input rules can be called without a
 * screen.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/IServiceListener.h"

namespace Cloud {

// The account screens: sign-up, log-in, profile, password reveal and change, e-mail binding and
// the password reset by e-mailed code. Input is checked before anything is sent; every request
// reports back here and its answer switches windows and shows a message.
class CloudUI : public engine::Component, public IServiceListener {
public:
    using GO = engine::Ref<engine::GameObject>;
    using Btn = engine::Ref<engine::Button>;
    using Input = engine::Ref<engine::InputField>;
    using Label = engine::Ref<engine::TextLabel>;

    GO progressBarWindow, mainMenuWindow, logInWindow, signUpWindow, profileWindow, networkErrorWindow,
        changePasswordWindow, linkEmailWindow, passwordResetWindow;
    Btn openLoginWindowButton, openSignupWindowButton;
    Input loginUsernameInput, loginPasswordInput;
    GO loginUsernameCheck, loginPasswordCheck;
    Btn loginExitButton, loginNextButton, loginRecoveryButton;
    Label loginErrorText;
    Input signupUsernameInput, signupPasswordInput, signupConfirmInput, signupDeviceIdInput;
    GO signupUsernameCheck, signupPasswordCheck, signupConfirmCheck;
    Btn signupExitButton, signupNextButton;
    Label signupErrorText;
    Label profileUsernameText, profileKmsText, profileCoinsText, profileItemsText, profileSkinsText,
        profileMissionsText;
    Btn profileShowPasswordButton, profileChangePasswordButton;
    Label profileShowPasswordText;
    Btn profileEmailButton;
    GO profileBindSuccessIcon;
    Input chPassNewPasswordInput, chPassConfirmPasswordInput;
    Btn chPassExitButton, chPassNextButton;
    GO newPasswordCheck, confirmNewPasswordCheck;
    Label chPassErrorText;
    Input linkEmailInput, linkConfirmInput;
    Btn linkBackButton, linkSendButton, linkNextButton;
    GO emailCheck;
    Label linkErrorText;
    Input resetCodeInput, resetNewPasswordInput, resetConfirmPasswordInput;
    GO resetCodeCheck, resetNewPasswordCheck, resetConfirmCheck;
    Btn resetExitButton, resetNextButton;
    Label resetErrorText;
    GO banLoader;

    // Longest input each kind of field takes, in characters.
    static constexpr int UsernameLimit = 20;
    static constexpr int PasswordLimit = 30;
    static constexpr int CodeLimit = 6;
    static constexpr int EmailLimit = 254;
    // Kept as a float because its negative is the starting value of _lastEmailCodeSendTime.
    static constexpr float CodeCooldownSeconds = 60;

    CloudUI();
    void Start() override;

    // The input rules; each is true when the text passes.
    static bool CheckUsername(const std::string& username);
    // Not static, unlike the other rules: the word list belongs to the instance, so this check
    // needs a constructed screen.
    bool CheckUsernameBadWords(const std::string& username) const;
    static bool CheckUsernameLength(const std::string& username);
    static bool CheckPassword(const std::string& password);
    static bool CheckPasswordLength(const std::string& password);
    // The code stays text so that leading zeros count: "012345" has six characters, while as a
    // number it would shrink to 12345.
    static bool CheckCode(const std::string& code);
    static bool CheckEmail(const std::string& email);
    const std::vector<std::string>& badWords() const { return _badWords; }

    void OnUserRegistrationSuccess() override;
    void OnUserRegistrationFailed(const std::string& msg) override;
    void OnUserAlreadyExists() override;
    // Both counts are ints and both lists are strings, so swapping kms with coins, or skins with
    // items, still compiles. Keep this order in step with ApplyUserDataToProfileWindow and
    // AdoptAccount, which take the same five values.
    void OnGetAllUserDataSuccess(int kms, int coins, const std::string& skins, const std::string& items,
                                 int missions) override;
    void OnGetAllUserDataFailed(const std::string& msg) override;
    void OnUserNotFound() override;
    void OnPasswordIncorrect() override;
    // Reached for either answer, so isBanned has to be tested. A failed ban query goes to
    // OnGetBanStatusFailed, which this class leaves at the interface's empty default, so it causes
    // no reaction here.
    void OnGetBanStatusSuccess(bool isBanned) override;
    void OnPasswordChangeSuccess() override;
    void OnPasswordChangeFailed(const std::string& msg) override;
    void OnRequestEmailBindSuccess() override;
    void OnRequestEmailBindFailed(const std::string& msg) override;
    void OnConfirmEmailBindSuccess() override;
    void OnConfirmEmailBindFailed(const std::string& msg) override;
    // Neither this callback nor the expiry one says which request was refused; the handler can
    // only tell from the state of the screen.
    void OnVerificationCodeIncorrect() override;
    void OnVerificationCodeExpired() override;
    void OnRequestPasswordResetSuccess(const std::string& maskedEmail) override;
    void OnRequestPasswordResetFailed(const std::string& msg) override;
    void OnNoEmailBinded() override;
    void OnConfirmPasswordResetSuccess() override;
    void OnConfirmPasswordResetFailed(const std::string& msg) override;
    void OnGetEmailBindStatusSuccess(const std::string& email) override;
    void OnGetEmailBindStatusFailed(const std::string& msg) override;

    // Tells whether a password is being held without handing it out. An empty typed password looks
    // the same as none.
    bool holdsTypedPassword() const { return !_tempPassword.empty(); }

private:
    void BindButtons();
    void LimitInputs();

    void OnLoginWindowOpen();
    void OnLoginWindowClose();
    void OnSignupWindowOpen();
    void OnSignupWindowClose();
    void OnLoginButtonClicked();
    void OnRecoveryButtonClicked();
    void OnSignupButtonClicked();
    void OnShowPasswordClicked();
    void OnChangePasswordClicked();
    void OnChangePasswordExit();
    void OnChangePasswordNextClicked();
    void OnLinkEmailWindowOpen();
    void OnLinkEmailWindowClose();
    void OnLinkSendCodeClicked();
    void OnConfirmEmailCodeClicked();
    void OnExitResetClicked();
    void OnNextResetClicked();

    // The markers and the message label are parameters, so the same rules can serve windows that
    // have their own widgets.
    bool CheckRegexUsernameAndPassword(const std::string& username, const std::string& password, const GO& usernameCheck,
                                       const GO& passwordCheck, const Label& messageOutput);
    bool CheckUsernameRules(const std::string& username, const GO& usernameCheck, const Label& messageOutput);
    // The password rules' message, or empty when the password passes.
    static std::string PasswordProblem(const std::string& password);
    // False (with the wait message in output) while the shared code cool-down runs.
    bool CodeCooldownOver(const Label& output) const;
    void ApplyUserDataToProfileWindow(int kms, int coins, const std::string& skins, const std::string& items,
                                      int missions);
    // Stores the typed log-in of the finished request and replaces the progress with the record.
    void AdoptAccount(int kms, int coins, const std::string& skins, const std::string& items, int missions);
    void SetLoginButtons(bool usable);
    void SetSignupButtons(bool usable);
    void SetLinkButtons(bool usable);
    void SetResetButtons(bool usable);
    void SetChPassButtons(bool usable);
    void ForgetTypedLogin();
    bool NoNetwork();
    // The account answer that turns down a fetch or a password change, per window.
    void OnLoginRejected(const std::string& message, const GO& loginMarker);
    void OnCodeRejected(const std::string& message);

    std::string _tempUsername;
    std::string _tempPassword;
    std::string _cachedEmail;
    // Starts one full cool-down in the past so that the first code need not wait: on a clock that
    // begins at 0, the elapsed time is already 0 - (-60) = 60 seconds. A start value of 0 would
    // impose a wait on a player who asks within the first minute.
    float _lastEmailCodeSendTime = -CodeCooldownSeconds;
    std::vector<std::string> _badWords;
};

}  // namespace Cloud
