#include "content/scenes/account/AccountScene.h"

#include <string>

#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/parts/SceneTransition.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/CloudUI.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// One account window: a backdrop with a title; rows are laid out from the top.
struct WindowBuilder {
    Transform* window;
    float y = 180;

    WindowBuilder(Transform* canvas, const std::string& name, const std::string& title) {
        auto* backdrop = ui::Picture(name, canvas, {0, -20}, {900, 560}, "panel");
        window = backdrop->transform();
        ui::Label("Title", window, {0, 240}, {800, 50}, title, 30);
        backdrop->gameObject()->SetActive(false);
    }
    GameObject* go() const { return window->gameObject(); }
    engine::InputField* Field(const std::string& name, const std::string& caption) {
        ui::Label(name + "Caption", window, {-300, y}, {240, 50}, caption);
        auto* f = ui::Field(name, window, {60, y}, {440, 50});
        y -= 70;
        return f;
    }
    // The marker beside the field of the row above.
    GameObject* Check(const std::string& name) {
        auto* marker = ui::Picture(name, window, {320, y + 70}, {40, 40}, "warning");
        marker->raycastTarget = false;
        marker->gameObject()->SetActive(false);
        return marker->gameObject();
    }
    engine::TextLabel* Message(const std::string& name) {
        auto* l = ui::Label(name, window, {0, -150}, {840, 60}, "");
        return l;
    }
    engine::Button* ButtonAt(const std::string& name, Vector2 at, const std::string& caption) {
        return ui::Button(name, window, at, {220, 60}, caption);
    }
};

void Build() {
    Transform* canvas = ui::Canvas("AccountCanvas")->transform();
    auto* c = GameObject::Create("CloudUI")->AddComponent<Cloud::CloudUI>();

    WindowBuilder progress(canvas, "ProgressBarWindow", "Loading the account...");
    progress.go()->SetActive(true);
    c->progressBarWindow = progress.go();

    WindowBuilder menu(canvas, "MainMenuWindow", "VellmorID");
    c->mainMenuWindow = menu.go();
    c->openLoginWindowButton = menu.ButtonAt("OpenLogin", {-150, 0}, "Log in");
    c->openSignupWindowButton = menu.ButtonAt("OpenSignup", {150, 0}, "Sign up");

    WindowBuilder login(canvas, "LogInWindow", "Log in");
    c->logInWindow = login.go();
    c->loginUsernameInput = login.Field("LoginUsername", "Username");
    c->loginUsernameCheck = login.Check("LoginUsernameCheck");
    c->loginPasswordInput = login.Field("LoginPassword", "Password");
    c->loginPasswordCheck = login.Check("LoginPasswordCheck");
    c->loginErrorText = login.Message("LoginError");
    c->loginExitButton = login.ButtonAt("LoginExit", {-260, -230}, "Back");
    c->loginRecoveryButton = login.ButtonAt("LoginRecovery", {0, -230}, "Forgot password");
    c->loginNextButton = login.ButtonAt("LoginNext", {260, -230}, "Log in");

    WindowBuilder signup(canvas, "SignUpWindow", "Sign up");
    c->signUpWindow = signup.go();
    c->signupUsernameInput = signup.Field("SignupUsername", "Username");
    c->signupUsernameCheck = signup.Check("SignupUsernameCheck");
    c->signupPasswordInput = signup.Field("SignupPassword", "Password");
    c->signupPasswordCheck = signup.Check("SignupPasswordCheck");
    c->signupConfirmInput = signup.Field("SignupConfirm", "Confirm password");
    c->signupConfirmCheck = signup.Check("SignupConfirmCheck");
    c->signupDeviceIdInput = signup.Field("SignupDeviceId", "Device");
    c->signupErrorText = signup.Message("SignupError");
    c->signupExitButton = signup.ButtonAt("SignupExit", {-150, -230}, "Back");
    c->signupNextButton = signup.ButtonAt("SignupNext", {150, -230}, "Sign up");

    WindowBuilder profile(canvas, "ProfileWindow", "Profile");
    c->profileWindow = profile.go();
    Transform* p = profile.window;
    c->profileUsernameText = ui::Label("ProfileUsername", p, {0, 180}, {600, 50}, "");
    c->profileKmsText = ui::Label("ProfileKms", p, {-150, 120}, {280, 50}, "");
    c->profileCoinsText = ui::Label("ProfileCoins", p, {150, 120}, {280, 50}, "");
    c->profileItemsText = ui::Label("ProfileItems", p, {-250, 60}, {240, 50}, "");
    c->profileSkinsText = ui::Label("ProfileSkins", p, {0, 60}, {240, 50}, "");
    c->profileMissionsText = ui::Label("ProfileMissions", p, {250, 60}, {240, 50}, "");
    c->profileShowPasswordButton = profile.ButtonAt("ProfileShowPassword", {0, -20}, "");
    c->profileShowPasswordText = ui::Label("ProfilePassword", p, {0, -80}, {600, 50}, "Show password");
    c->profileChangePasswordButton = profile.ButtonAt("ProfileChangePassword", {-150, -160}, "Change password");
    c->profileEmailButton = profile.ButtonAt("ProfileEmail", {150, -160}, "Link email");
    auto* icon = ui::Picture("ProfileBindSuccess", p, {300, -160}, {50, 50}, "mail_ok");
    icon->raycastTarget = false;
    icon->gameObject()->SetActive(false);
    c->profileBindSuccessIcon = icon->gameObject();
    BuildSceneButton("ProfileExit", p, {0, -230}, {220, 60}, "Back", canvas, kMenuScene);

    WindowBuilder network(canvas, "NetworkErrorWindow", "No internet connection");
    c->networkErrorWindow = network.go();
    BuildSceneButton("NetworkExit", network.window, {0, -230}, {220, 60}, "Back", canvas, kMenuScene);

    WindowBuilder chPass(canvas, "ChangePasswordWindow", "Change password");
    c->changePasswordWindow = chPass.go();
    c->chPassNewPasswordInput = chPass.Field("ChPassNew", "New password");
    c->newPasswordCheck = chPass.Check("ChPassNewCheck");
    c->chPassConfirmPasswordInput = chPass.Field("ChPassConfirm", "Confirm password");
    c->confirmNewPasswordCheck = chPass.Check("ChPassConfirmCheck");
    c->chPassErrorText = chPass.Message("ChPassError");
    c->chPassExitButton = chPass.ButtonAt("ChPassExit", {-150, -230}, "Back");
    c->chPassNextButton = chPass.ButtonAt("ChPassNext", {150, -230}, "Change");

    WindowBuilder link(canvas, "LinkEmailWindow", "Link email");
    c->linkEmailWindow = link.go();
    c->linkEmailInput = link.Field("LinkEmail", "Email");
    c->emailCheck = link.Check("LinkEmailCheck");
    c->linkConfirmInput = link.Field("LinkCode", "Code");
    c->linkErrorText = link.Message("LinkError");
    c->linkBackButton = link.ButtonAt("LinkBack", {-260, -230}, "Back");
    c->linkSendButton = link.ButtonAt("LinkSend", {0, -230}, "Send code");
    c->linkNextButton = link.ButtonAt("LinkNext", {260, -230}, "Confirm");

    WindowBuilder reset(canvas, "PasswordResetWindow", "Password reset");
    c->passwordResetWindow = reset.go();
    c->resetCodeInput = reset.Field("ResetCode", "Code");
    c->resetCodeCheck = reset.Check("ResetCodeCheck");
    c->resetNewPasswordInput = reset.Field("ResetNew", "New password");
    c->resetNewPasswordCheck = reset.Check("ResetNewCheck");
    c->resetConfirmPasswordInput = reset.Field("ResetConfirm", "Confirm password");
    c->resetConfirmCheck = reset.Check("ResetConfirmCheck");
    c->resetErrorText = reset.Message("ResetError");
    c->resetExitButton = reset.ButtonAt("ResetExit", {-150, -230}, "Back");
    c->resetNextButton = reset.ButtonAt("ResetNext", {150, -230}, "Set password");

    auto* ban = ui::Picture("BanScreen", canvas, {0, 0}, {1280, 720}, "black");
    ui::Label("BanText", ban->transform(), {0, 0}, {1000, 80}, "This device is banned");
    ban->gameObject()->SetActive(false);
    c->banLoader = ban->gameObject();
    BuildEntryFade(canvas);
}

}  // namespace

void RegisterAccountScene(engine::Runtime& rt) { rt.sceneManager().RegisterScene(kAccountScene, Build); }

}  // namespace content
