/*
 * Runs the account windows: log-in, sign-up, profile, password change, e-mail linking and password
 * reset. A button handler checks the typed text, locks its window's buttons and starts a Service
 * request with this object as listener; the answer callbacks in the lower half unlock buttons and
 * switch windows. Several requests share the same callbacks, so these look at which window is
 * shown to decide what an answer belongs to. Typed credentials wait in _tempUsername and
 * _tempPassword and reach the stored log-in only after a success callback. Password recovery and
 * e-mail linking share one cooldown through _lastEmailCodeSendTime.
 */
#include "game/economy/cloud/CloudUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/text/Regex.h"
#include "engine/text/Utf8.h"
#include "game/data/Localization/Localization.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/progress/OwnedList.h"
#include "game/economy/progress/ServiceDataConversion.h"

namespace Cloud {

namespace {

std::string L(const std::string& key) { return Localization::Localization::GetLocalizedText(key); }

// An unset reference is skipped, so handlers can switch windows and markers without testing first
// whether the scene holds them.
void Show(const CloudUI::GO& go, bool shown) {
    if (auto* g = go.get()) g->SetActive(shown);
}
// An unset window counts as hidden, so the callbacks that route by window fall through to their
// next branch.
bool IsShown(const CloudUI::GO& go) {
    auto* g = go.get();
    return g && g->activeInHierarchy();
}
void Say(const CloudUI::Label& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}
void Usable(const CloudUI::Btn& button, bool usable) {
    if (auto* b = button.get()) b->SetInteractable(usable);
}
// An absent field reads as empty text. The format checks refuse that, because their patterns need
// at least one character.
std::string TextOf(const CloudUI::Input& field) {
    auto* f = field.get();
    return f ? f->text() : std::string();
}
void Clear(const CloudUI::Input& field) {
    if (auto* f = field.get()) f->SetText("");
}
// A pattern that could not be evaluated counts as no match, so a regex failure refuses the input
// instead of letting it through.
bool FullMatch(const engine::Regex& pattern, const std::string& text) {
    auto r = pattern.IsFullMatch(text);
    return r.ok() && r.value;
}

// Chosen against ordinary names: no entry is a piece of a common word or name (hence no
// three-letter words), since a name is refused when it holds an entry anywhere.
const char* const kBadWords[] = {
    "fuck",   "shit",    "bitch",  "asshole", "wanker", "twat",  "bastard", "bollock", "whore",  "skank",
    "porn",   "penis",   "vagina", "dildo",   "blowjob", "orgasm", "hentai", "milf",   "boobs",  "sperm",
    "pussy",  "nigger",  "nigga",  "faggot",  "retard", "tranny", "wetback", "kike",   "gook",   "blyat",
    "blyad",  "pizda",   "pizdec", "pidor",   "mudak",  "zalupa", "eblan",  "shluha",  "murder", "suicide",
    "behead", "hitler",  "1488",
};

}  // namespace

CloudUI::CloudUI() : _badWords(std::begin(kBadWords), std::end(kBadWords)) {}

bool CloudUI::CheckUsername(const std::string& username) {
    static const engine::Regex pattern("^[a-zA-Z0-9_]+$");
    return FullMatch(pattern, username);
}

// Returns true when the name is acceptable. The name is lowered first because the list is in lower
// case: "Murder_99" becomes "murder_99", contains "murder" and is refused. Lowering A-Z alone is
// enough, since CheckUsernameRules has already refused other alphabets. New entries must be in
// lower case too, or they never match.
bool CloudUI::CheckUsernameBadWords(const std::string& username) const {
    std::string lower = username;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& word : _badWords)
        if (lower.find(word) != std::string::npos) return false;
    return true;
}

// Both ends are included: 4 and 20 characters pass, 3 and 21 do not.
bool CloudUI::CheckUsernameLength(const std::string& username) {
    size_t n = engine::utf8::Length(username);
    return n >= 4 && n <= 20;
}

// Spaces and letters outside a-z and A-Z fail here, and so does an empty password.
bool CloudUI::CheckPassword(const std::string& password) {
    static const engine::Regex pattern(R"(^[a-zA-Z0-9_!@#\$%\^&\*\(\)\-\+=]+$)");
    return FullMatch(pattern, password);
}

bool CloudUI::CheckPasswordLength(const std::string& password) {
    size_t n = engine::utf8::Length(password);
    return n >= 10 && n <= 30;
}

// The code stays text, so leading zeros count: "004217" passes, while "4217" is too short.
bool CloudUI::CheckCode(const std::string& code) {
    static const engine::Regex pattern(R"(^\d{6}$)");
    return FullMatch(pattern, code);
}

// Checks the shape only: a host without a dot fails, and so does a last part of one letter.
// Whether the mailbox exists shows only when the code sent there is entered.
bool CloudUI::CheckEmail(const std::string& email) {
    static const engine::Regex pattern(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)");
    return FullMatch(pattern, email);
}

// Returns the first problem as a localization key, or empty text when there is none; callers
// translate it with L. Characters are checked before length, so "abc def" is reported for its
// space and not for being short.
std::string CloudUI::PasswordProblem(const std::string& password) {
    if (!CheckPassword(password)) return "Password must include only A-z and special symbols";
    if (!CheckPasswordLength(password)) return "Password length must be from 10 to 30";
    return {};
}

// Stops at the first broken rule, so "ab" passes the first two checks and is reported for its
// length. On success the marker and the message are left as they were, so callers hide old markers
// before calling.
bool CloudUI::CheckUsernameRules(const std::string& username, const GO& usernameCheck, const Label& messageOutput) {
    std::string problem;
    if (!CheckUsername(username)) problem = "Username must include only A-z symbols and _";
    else if (!CheckUsernameBadWords(username)) problem = "Username must not include bad words";
    else if (!CheckUsernameLength(username)) problem = "Username length must be from 4 to 20";
    if (problem.empty()) return true;
    Show(usernameCheck, true);
    Say(messageOutput, L(problem));
    return false;
}

// Reports one problem at a time: while the username is wrong, the password is not looked at and
// its marker stays hidden.
bool CloudUI::CheckRegexUsernameAndPassword(const std::string& username, const std::string& password,
                                            const GO& usernameCheck, const GO& passwordCheck,
                                            const Label& messageOutput) {
    if (!CheckUsernameRules(username, usernameCheck, messageOutput)) return false;
    std::string problem = PasswordProblem(password);
    if (problem.empty()) return true;
    Show(passwordCheck, true);
    Say(messageOutput, L(problem));
    return false;
}

// The field limits are set before the network test, so they hold offline too. Without a network
// the method ends there with the error window shown: no button gets a listener and no request is
// sent.
void CloudUI::Start() {
    LimitInputs();
    if (NoNetwork()) return;
    Service::StartGetBanStatus(this);
    BindButtons();
    // With a saved log-in no window is switched here; OnGetAllUserDataSuccess,
    // OnGetAllUserDataFailed or OnLoginRejected later replaces the progress bar with the profile
    // or the main menu.
    if (Service::IsLocalLoginSaved()) {
        Service::StartGetAllUserData(this);
    } else {
        Show(mainMenuWindow, true);
        Show(progressBarWindow, false);
    }
}

void CloudUI::LimitInputs() {
    for (auto* f : {&loginUsernameInput, &signupUsernameInput})
        if (auto* field = f->get()) field->characterLimit = UsernameLimit;
    // A password field added to the windows must join this list, which sets both its length limit
    // and its masking.
    for (auto* f : {&loginPasswordInput, &signupPasswordInput, &signupConfirmInput, &chPassNewPasswordInput,
                    &chPassConfirmPasswordInput, &resetNewPasswordInput, &resetConfirmPasswordInput})
        if (auto* field = f->get()) {
            field->characterLimit = PasswordLimit;
            field->contentType = engine::InputField::ContentType::Password;
        }
    for (auto* f : {&linkConfirmInput, &resetCodeInput})
        if (auto* field = f->get()) field->characterLimit = CodeLimit;
    if (auto* field = linkEmailInput.get()) field->characterLimit = EmailLimit;
}

void CloudUI::BindButtons() {
    // Pairs each button with its handler. The table holds addresses of the members, so an unset
    // button is noticed only when the loop below calls get().
    const std::pair<Btn*, void (CloudUI::*)()> bindings[] = {
        {&openLoginWindowButton, &CloudUI::OnLoginWindowOpen},
        {&loginExitButton, &CloudUI::OnLoginWindowClose},
        {&openSignupWindowButton, &CloudUI::OnSignupWindowOpen},
        {&signupExitButton, &CloudUI::OnSignupWindowClose},
        {&loginNextButton, &CloudUI::OnLoginButtonClicked},
        {&loginRecoveryButton, &CloudUI::OnRecoveryButtonClicked},
        {&signupNextButton, &CloudUI::OnSignupButtonClicked},
        {&profileShowPasswordButton, &CloudUI::OnShowPasswordClicked},
        {&profileChangePasswordButton, &CloudUI::OnChangePasswordClicked},
        {&profileEmailButton, &CloudUI::OnLinkEmailWindowOpen},
        {&chPassExitButton, &CloudUI::OnChangePasswordExit},
        {&chPassNextButton, &CloudUI::OnChangePasswordNextClicked},
        {&linkBackButton, &CloudUI::OnLinkEmailWindowClose},
        {&linkSendButton, &CloudUI::OnLinkSendCodeClicked},
        {&linkNextButton, &CloudUI::OnConfirmEmailCodeClicked},
        {&resetExitButton, &CloudUI::OnExitResetClicked},
        {&resetNextButton, &CloudUI::OnNextResetClicked},
    };
    for (const auto& binding : bindings) {
        // Copied out because the listener outlives this local table; a reference to binding would
        // dangle by the first click.
        auto handler = binding.second;
        if (auto* b = binding.first->get()) b->onClick.AddListener([this, handler] { (this->*handler)(); }, this);
    }
}

// Not a plain query: when offline it also opens the error window. True means the caller must stop.
bool CloudUI::NoNetwork() {
    if (Service::IsInternetAvailable()) return false;
    Show(networkErrorWindow, true);
    return true;
}

// Locked while a log-in or recovery request runs. A second click could otherwise overwrite the
// temporaries, and the exit button could hide the window by which the answer is routed.
void CloudUI::SetLoginButtons(bool usable) {
    Usable(loginExitButton, usable);
    Usable(loginNextButton, usable);
    Usable(loginRecoveryButton, usable);
}
void CloudUI::SetSignupButtons(bool usable) {
    Usable(signupExitButton, usable);
    Usable(signupNextButton, usable);
}
// Back is locked together with the others because OnCodeRejected and OnLoginRejected recognise a
// linking answer by this window being shown.
void CloudUI::SetLinkButtons(bool usable) {
    Usable(linkSendButton, usable);
    Usable(linkBackButton, usable);
    Usable(linkNextButton, usable);
}
void CloudUI::SetResetButtons(bool usable) {
    Usable(resetExitButton, usable);
    Usable(resetNextButton, usable);
}
void CloudUI::SetChPassButtons(bool usable) {
    Usable(chPassExitButton, usable);
    Usable(chPassNextButton, usable);
}

// Call this only once the credentials are stored or given up. A failed reset confirmation drops
// just the password, since the retry still needs the username.
void CloudUI::ForgetTypedLogin() {
    _tempUsername.clear();
    _tempPassword.clear();
}

// Window switches.

void CloudUI::OnLoginWindowOpen() {
    Show(logInWindow, true);
    Show(mainMenuWindow, false);
}
void CloudUI::OnLoginWindowClose() {
    Show(mainMenuWindow, true);
    Show(logInWindow, false);
}
void CloudUI::OnSignupWindowOpen() {
    Show(signUpWindow, true);
    Show(mainMenuWindow, false);
    if (auto* f = signupDeviceIdInput.get()) {
        // Filled in at every opening and made read-only, because the value comes from the device
        // and not from the player.
        f->SetText(engine::Device::UniqueIdentifier());
        f->readOnly = true;
    }
}
void CloudUI::OnSignupWindowClose() {
    Show(mainMenuWindow, true);
    Show(signUpWindow, false);
}
void CloudUI::OnChangePasswordClicked() {
    Show(changePasswordWindow, true);
    Show(profileWindow, false);
}
void CloudUI::OnChangePasswordExit() {
    Show(profileWindow, true);
    Show(changePasswordWindow, false);
}
void CloudUI::OnLinkEmailWindowClose() {
    Show(profileWindow, true);
    Show(linkEmailWindow, false);
}
void CloudUI::OnExitResetClicked() {
    Show(logInWindow, true);
    Show(passwordResetWindow, false);
}

// Requests.

void CloudUI::OnLoginButtonClicked() {
    if (NoNetwork()) return;
    Show(loginUsernameCheck, false);
    Show(loginPasswordCheck, false);
    std::string username = TextOf(loginUsernameInput), password = TextOf(loginPasswordInput);
    if (!CheckRegexUsernameAndPassword(username, password, loginUsernameCheck, loginPasswordCheck, loginErrorText))
        return;
    // Locked only after the checks have passed: an early return above starts no request, so no
    // answer would come to unlock the buttons.
    SetLoginButtons(false);
    Say(loginErrorText, L("Processing"));
    // Kept aside and not stored yet, so a refused log-in leaves the saved one untouched.
    // AdoptAccount stores the pair once the user data arrives.
    _tempUsername = username;
    _tempPassword = password;
    Service::StartGetAllUserData(this, username, password);
}

void CloudUI::OnSignupButtonClicked() {
    if (NoNetwork()) return;
    for (auto* marker : {&signupUsernameCheck, &signupPasswordCheck, &signupConfirmCheck}) Show(*marker, false);
    std::string username = TextOf(signupUsernameInput), password = TextOf(signupPasswordInput);
    if (!CheckRegexUsernameAndPassword(username, password, signupUsernameCheck, signupPasswordCheck, signupErrorText))
        return;
    // Compared after the password's own rules, so two empty fields are refused earlier and never
    // count as a matching pair.
    if (TextOf(signupConfirmInput) != password) {
        Show(signupConfirmCheck, true);
        Say(signupErrorText, L("Confirm password is wrong"));
        return;
    }
    SetSignupButtons(false);
    Say(signupErrorText, L("Processing"));
    auto& store = engine::KeyValueStore::Current();
    _tempUsername = username;
    _tempPassword = password;
    // The local kilometres, coins, skins, items and mission count go along with the registration,
    // so the request carries the progress already made on this device.
    Service::StartUserRegistration(this, username, password, store.GetInt("km", 0), store.GetInt("coins", 0),
                                   OwnedList::Build(ServiceDataConversion::SkinPrefix, Service::SkinsAmount),
                                   OwnedList::Build(ServiceDataConversion::ItemPrefix, Service::ItemsAmount),
                                   ServiceDataConversion::LocalMissionCount());
}

// Rounds the wait up, so the message never shows 0 while a request is still refused. For example,
// with a cooldown of 60 and 12.3 seconds elapsed, 47.7 remain and the text says 48.
bool CloudUI::CodeCooldownOver(const Label& output) const {
    float elapsed = engine::Time::time() - _lastEmailCodeSendTime;
    if (elapsed >= CodeCooldownSeconds) return true;
    int remaining = static_cast<int>(std::ceil(CodeCooldownSeconds - elapsed));
    Say(output, L("Please wait") + " " + std::to_string(remaining) + " " + L("seconds"));
    return false;
}

void CloudUI::OnRecoveryButtonClicked() {
    if (NoNetwork()) return;
    if (!CodeCooldownOver(loginErrorText)) return;
    Show(loginUsernameCheck, false);
    Show(loginPasswordCheck, false);
    std::string username = TextOf(loginUsernameInput);
    if (!CheckUsernameRules(username, loginUsernameCheck, loginErrorText)) return;
    SetLoginButtons(false);
    Say(loginErrorText, L("Processing"));
    // Stamped when the request starts, not when it is answered, so a failed request uses up the
    // cooldown as well. Input refused by the checks above does not.
    _lastEmailCodeSendTime = engine::Time::time();
    // Must survive until the reset window: OnNextResetClicked sends this name with the code, and
    // AdoptAccount stores it in the end.
    _tempUsername = username;
    Service::StartRequestPasswordReset(this, username);
}

void CloudUI::OnNextResetClicked() {
    for (auto* marker : {&resetCodeCheck, &resetNewPasswordCheck, &resetConfirmCheck}) Show(*marker, false);
    std::string code = TextOf(resetCodeInput), password = TextOf(resetNewPasswordInput);
    std::string problem;
    // Doubles as the error flag: it stays null only if all three checks pass. They run in window
    // order, so with the code "12345" the code marker is shown and the passwords are not examined.
    const GO* marker = nullptr;
    if (!CheckCode(code)) {
        problem = "The code was entered incorrectly";
        marker = &resetCodeCheck;
    } else if (problem = PasswordProblem(password); !problem.empty()) {
        marker = &resetNewPasswordCheck;
    } else if (TextOf(resetConfirmPasswordInput) != password) {
        problem = "Confirm password is wrong";
        marker = &resetConfirmCheck;
    }
    if (marker) {
        Show(*marker, true);
        Say(resetErrorText, L(problem));
        return;
    }
    SetResetButtons(false);
    Say(resetErrorText, L("Processing"));
    // Held until OnGetAllUserDataSuccess finds the reset window shown and stores it through
    // AdoptAccount.
    _tempPassword = password;
    Service::StartConfirmPasswordReset(this, _tempUsername, code, password);
}

// Works once: the password replaces the caption and the button goes off, until
// OnPasswordChangeSuccess restores both.
void CloudUI::OnShowPasswordClicked() {
    Say(profileShowPasswordText, Service::GetPassword());
    Usable(profileShowPasswordButton, false);
}

void CloudUI::OnChangePasswordNextClicked() {
    Show(newPasswordCheck, false);
    Show(confirmNewPasswordCheck, false);
    std::string password = TextOf(chPassNewPasswordInput);
    std::string problem = PasswordProblem(password);
    // Runs only when the rules found nothing, so it cannot replace an earlier problem.
    if (problem.empty() && password == Service::GetPassword()) problem = "New password cannot be the same as old";
    if (!problem.empty()) {
        Show(newPasswordCheck, true);
        Say(chPassErrorText, L(problem));
        return;
    }
    if (TextOf(chPassConfirmPasswordInput) != password) {
        Show(confirmNewPasswordCheck, true);
        Say(chPassErrorText, L("Confirm password is wrong"));
        return;
    }
    SetChPassButtons(false);
    Say(chPassErrorText, L("Processing"));
    Service::StartChangePassword(this, password);
}

void CloudUI::OnLinkEmailWindowOpen() {
    Show(profileWindow, false);
    Show(linkEmailWindow, true);
    Usable(linkSendButton, true);
    // There is no code to confirm yet; OnRequestEmailBindSuccess turns this button on.
    Usable(linkNextButton, false);
    Show(emailCheck, false);
    Clear(linkConfirmInput);
    if (_cachedEmail.empty()) {
        Clear(linkEmailInput);
        Say(linkErrorText, "");
    } else {
        if (auto* f = linkEmailInput.get()) f->SetText(_cachedEmail);
        Say(linkErrorText, L("You already have an email linked, but you can link a different one"));
    }
}

void CloudUI::OnLinkSendCodeClicked() {
    Show(emailCheck, false);
    if (!CodeCooldownOver(linkErrorText)) return;
    std::string email = TextOf(linkEmailInput);
    std::string problem;
    // With no address cached, the second comparison cannot match, because empty text has already
    // failed CheckEmail.
    if (!CheckEmail(email)) problem = "The email was entered incorrectly";
    else if (email == _cachedEmail) problem = "The provided email is already linked";
    if (!problem.empty()) {
        Show(emailCheck, true);
        Say(linkErrorText, L(problem));
        return;
    }
    Say(linkErrorText, L("Processing"));
    SetLinkButtons(false);
    _lastEmailCodeSendTime = engine::Time::time();
    Service::StartRequestEmailBind(this, email);
}

void CloudUI::OnConfirmEmailCodeClicked() {
    std::string code = TextOf(linkConfirmInput);
    if (!CheckCode(code)) {
        Say(linkErrorText, L("The code was entered incorrectly"));
        return;
    }
    Say(linkErrorText, L("Processing"));
    SetLinkButtons(false);
    Service::StartConfirmEmailBind(this, code);
}

// Answers.

void CloudUI::ApplyUserDataToProfileWindow(int kms, int coins, const std::string& skins, const std::string& items,
                                           int missions) {
    Show(profileWindow, true);
    Say(profileUsernameText, Service::GetUsername());
    Say(profileKmsText, std::to_string(kms));
    Say(profileCoinsText, std::to_string(coins));
    Say(profileItemsText, L("Items:") + " " + std::to_string(OwnedList::Split(items).size()));
    Say(profileSkinsText, L("Skins:") + " " + std::to_string(OwnedList::Split(skins).size()));
    Say(profileMissionsText, L("Missions:") + " " + std::to_string(missions));
    // Asked only while no address is known. An account without one leaves the cache empty, so the
    // question is repeated the next time the profile is filled.
    if (_cachedEmail.empty()) Service::StartGetEmailBindStatus(this);
}

// Makes the typed log-in the saved one and writes the account's progress to the local store. The
// temporaries must still be filled, so ForgetTypedLogin has to come later.
void CloudUI::AdoptAccount(int kms, int coins, const std::string& skins, const std::string& items, int missions) {
    Service::SetUsername(_tempUsername);
    Service::SetPassword(_tempPassword);
    ServiceDataConversion::ParseAndSaveCloudDataToPrefs(kms, coins, skins, items, missions);
}

void CloudUI::OnGetAllUserDataSuccess(int kms, int coins, const std::string& skins, const std::string& items,
                                      int missions) {
    Show(progressBarWindow, false);
    // A shown log-in or reset window means the data answers typed credentials, which are then
    // adopted. After start-up, a registration or a password change neither is shown, so the stored
    // log-in and local progress stay as they are.
    if (IsShown(logInWindow)) {
        Show(logInWindow, false);
        SetLoginButtons(true);
        AdoptAccount(kms, coins, skins, items, missions);
    }
    if (IsShown(passwordResetWindow)) {
        Show(passwordResetWindow, false);
        SetResetButtons(true);
        AdoptAccount(kms, coins, skins, items, missions);
    }
    // Must follow AdoptAccount, which reads the temporaries. The profile comes last because it
    // shows the username that AdoptAccount has just stored.
    ForgetTypedLogin();
    ApplyUserDataToProfileWindow(kms, coins, skins, items, missions);
}

void CloudUI::OnGetAllUserDataFailed(const std::string& msg) {
    engine::Log::Error(msg);
    ForgetTypedLogin();
    // The message goes to the window that is waiting. With neither shown, the request came from
    // behind the progress bar, and the player returns to the main menu.
    if (IsShown(logInWindow)) {
        Say(loginErrorText, msg);
        SetLoginButtons(true);
    } else if (IsShown(passwordResetWindow)) {
        // The new password is set by now; the way back to the log-in window must stay open.
        Say(resetErrorText, msg);
        SetResetButtons(true);
    } else {
        Show(mainMenuWindow, true);
        Show(progressBarWindow, false);
    }
}

// Shared by the requests that send credentials, so the first shown window in this order receives
// the answer. Behind the progress bar there is no text to write to, and the player simply lands in
// the main menu. The marker belongs to the log-in window and is shown only there.
void CloudUI::OnLoginRejected(const std::string& message, const GO& loginMarker) {
    ForgetTypedLogin();
    if (IsShown(progressBarWindow)) {
        Show(mainMenuWindow, true);
        Show(progressBarWindow, false);
    } else if (IsShown(changePasswordWindow)) {
        Say(chPassErrorText, L(message));
        SetChPassButtons(true);
    } else if (IsShown(logInWindow)) {
        Show(loginMarker, true);
        Say(loginErrorText, L(message));
        SetLoginButtons(true);
    } else if (IsShown(passwordResetWindow)) {
        Say(resetErrorText, L(message));
        SetResetButtons(true);
    } else if (IsShown(linkEmailWindow)) {
        // The stored log-in the binding is sent with was refused or could not be read.
        Say(linkErrorText, L(message));
        SetLinkButtons(true);
    }
}

void CloudUI::OnUserNotFound() { OnLoginRejected("User not found", loginUsernameCheck); }

void CloudUI::OnPasswordIncorrect() { OnLoginRejected("Wrong password", loginPasswordCheck); }

void CloudUI::OnUserRegistrationSuccess() {
    Show(signUpWindow, false);
    Show(progressBarWindow, true);
    // Unlocked although the window is closing, so that it is usable when opened again.
    SetSignupButtons(true);
    // Stored before the request below, which is given no name or password, and before
    // ForgetTypedLogin empties the temporaries.
    Service::SetUsername(_tempUsername);
    Service::SetPassword(_tempPassword);
    ForgetTypedLogin();
    Service::StartGetAllUserData(this);
}

void CloudUI::OnUserRegistrationFailed(const std::string& msg) {
    engine::Log::Error(msg);
    ForgetTypedLogin();
    Say(signupErrorText, msg);
    SetSignupButtons(true);
}

void CloudUI::OnUserAlreadyExists() {
    ForgetTypedLogin();
    Show(signupUsernameCheck, true);
    Say(signupErrorText, L("User with this name already exists"));
    SetSignupButtons(true);
}

void CloudUI::OnRequestPasswordResetSuccess(const std::string& maskedEmail) {
    // Removes the "Processing" text, which would otherwise still stand there when the player comes
    // back from the reset window.
    Say(loginErrorText, "");
    SetLoginButtons(true);
    Show(passwordResetWindow, true);
    Show(logInWindow, false);
    // A code left from an earlier attempt does not belong to the one just sent.
    Clear(resetCodeInput);
    Say(resetErrorText, L("Code has been sent on email ") + maskedEmail);
}

void CloudUI::OnRequestPasswordResetFailed(const std::string& msg) {
    Say(loginErrorText, msg);
    SetLoginButtons(true);
}

void CloudUI::OnNoEmailBinded() {
    Say(loginErrorText, L("Provided user has no email for password reset"));
    SetLoginButtons(true);
}

// The reset window stays open and locked while the user data loads; its being shown is what makes
// OnGetAllUserDataSuccess adopt the new credentials.
void CloudUI::OnConfirmPasswordResetSuccess() { Service::StartGetAllUserData(this); }

void CloudUI::OnConfirmPasswordResetFailed(const std::string& msg) {
    // Only the password is dropped: the player can try again from this window, and
    // OnNextResetClicked then sends _tempUsername once more.
    _tempPassword.clear();
    Say(resetErrorText, msg);
    SetResetButtons(true);
}

// Linking and resetting both confirm a code, so the shown window tells which one was refused. The
// linking window gets a message only; the reset window also marks its code field.
void CloudUI::OnCodeRejected(const std::string& message) {
    if (IsShown(linkEmailWindow)) {
        Say(linkErrorText, L(message));
        SetLinkButtons(true);
    }
    if (IsShown(passwordResetWindow)) {
        _tempPassword.clear();
        Show(resetCodeCheck, true);
        Say(resetErrorText, L(message));
        SetResetButtons(true);
    }
}

void CloudUI::OnVerificationCodeIncorrect() { OnCodeRejected("Incorrect verification code"); }

void CloudUI::OnVerificationCodeExpired() { OnCodeRejected("Verification code expired"); }

void CloudUI::OnPasswordChangeSuccess() {
    Show(changePasswordWindow, false);
    Show(progressBarWindow, true);
    // The old password may still be on display here, so the caption is put back and the button can
    // reveal the new one.
    Usable(profileShowPasswordButton, true);
    Say(profileShowPasswordText, L("Show password"));
    Say(chPassErrorText, "");
    Clear(chPassNewPasswordInput);
    Clear(chPassConfirmPasswordInput);
    SetChPassButtons(true);
    Service::StartGetAllUserData(this);
}

void CloudUI::OnPasswordChangeFailed(const std::string& msg) {
    Say(chPassErrorText, msg);
    SetChPassButtons(true);
}

void CloudUI::OnRequestEmailBindSuccess() {
    SetLinkButtons(true);
    Say(linkErrorText, L("The code has been sent to the provided email, please enter it"));
}

// The confirm button stays off, since this request did not report a code as sent.
void CloudUI::OnRequestEmailBindFailed(const std::string& msg) {
    Say(linkErrorText, msg);
    Usable(linkSendButton, true);
    Usable(linkBackButton, true);
}

// Only Back is turned on again, so the confirmed code cannot be sent twice. The profile's e-mail
// button goes off along with it.
void CloudUI::OnConfirmEmailBindSuccess() {
    Say(linkErrorText, L("Email has been linked successfully"));
    Usable(linkBackButton, true);
    Show(profileBindSuccessIcon, true);
    Usable(profileEmailButton, false);
}

// All three buttons return, so the player can correct the code, ask for another or leave.
void CloudUI::OnConfirmEmailBindFailed(const std::string& msg) {
    Say(linkErrorText, msg);
    SetLinkButtons(true);
}

void CloudUI::OnGetEmailBindStatusSuccess(const std::string& email) {
    // Read in three places: to fill in the linking field, to refuse linking the same address
    // again, and to skip further status requests.
    _cachedEmail = email;
    // An empty address is no binding; the icon would claim one.
    if (!email.empty()) Show(profileBindSuccessIcon, true);
}

// Having no linked address is an ordinary state, so it is logged as information and the windows do
// not change.
void CloudUI::OnGetEmailBindStatusFailed(const std::string& msg) { engine::Log::Info("Has no email bind: " + msg); }

// Only a ban changes anything; a negative answer does not hide banLoader.
void CloudUI::OnGetBanStatusSuccess(bool isBanned) {
    if (isBanned) Show(banLoader, true);
}

}  // namespace Cloud
