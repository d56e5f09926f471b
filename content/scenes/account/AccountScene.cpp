/*
 * Builds the account screens as windows under one canvas and hands their widgets to a single
 * CloudUI component. Plain forms are described by constant tables: BuildForm walks a table, lets a
 * WindowBuilder lay out the rows and stores each widget through a pointer to a CloudUI member. The
 * profile, network, progress and ban screens are put together by hand in Build. Apart from the
 * scene buttons, no click handlers are attached here. The progress window is the one left switched
 * on when Build ends.
 */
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
    // Centre of the next field row, counted up from the window's middle. Field lowers it by 70, so
    // four rows land at 180, 110, 40 and -30; a fifth at -100 would reach down to -125 and touch
    // the message line, whose top edge is at -120.
    float y = 180;

    WindowBuilder(Transform* canvas, const std::string& name, const std::string& title) {
        GameObject* backdrop = ui::Window(name, canvas, {0, 0}, {900, 600});
        window = backdrop->transform();
        ui::Label("Title", window, {0, 240}, {800, 50}, title, 30);
        // Windows start hidden, so one that is wanted at the start must be switched on, as Build
        // does for the progress window.
        backdrop->SetActive(false);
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
        // Adding 70 takes back the step Field has just made, so this must directly follow the
        // Field call it belongs to: after a first field at 180, y is 110 and the marker goes to
        // 180. The field ends at 60 + 220 = 280 and the marker begins at 300.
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

using Cloud::CloudUI;

// A caption with its field and, where the window checks that field, the marker beside it.
struct FieldRow {
    const char* name;
    const char* caption;
    // Names the CloudUI member that receives the widget. A pointer to member needs no object, so
    // the tables can be constants and BuildForm supplies the component later.
    CloudUI::Input CloudUI::*input;
    // Null means the field has no marker. When a name is given, marker must be set too, because
    // BuildForm writes through it.
    const char* check = nullptr;
    CloudUI::GO CloudUI::*marker = nullptr;
};

struct ButtonRow {
    const char* name;
    Vector2 at;
    const char* caption;
    CloudUI::Btn CloudUI::*button;
};

// A window of fields from the top, a message line under them and a row of buttons at the foot.
struct FormWindow {
    const char* name;
    const char* title;
    CloudUI::GO CloudUI::*window;
    // Unlisted entries are zeroed, and the null name in the first of them stops BuildForm's loop.
    // A form with four rows, such as kSignUp, ends at the array's bound instead. The buttons work
    // the same way.
    FieldRow fields[4];
    const char* message;
    CloudUI::Label CloudUI::*messageText;
    ButtonRow buttons[3];
};

// Has neither fields nor a message, so its two buttons sit at mid-height; the button back to the
// menu is added separately in Build.
const FormWindow kMainMenu = {
    "MainMenuWindow", "VellmorID", &CloudUI::mainMenuWindow, {}, nullptr, nullptr,
    {{"OpenLogin", {-150, 0}, "Log in", &CloudUI::openLoginWindowButton},
     {"OpenSignup", {150, 0}, "Sign up", &CloudUI::openSignupWindowButton}},
};

const FormWindow kLogIn = {
    "LogInWindow", "Log in", &CloudUI::logInWindow,
    {{"LoginUsername", "Username", &CloudUI::loginUsernameInput, "LoginUsernameCheck", &CloudUI::loginUsernameCheck},
     {"LoginPassword", "Password", &CloudUI::loginPasswordInput, "LoginPasswordCheck", &CloudUI::loginPasswordCheck}},
    "LoginError", &CloudUI::loginErrorText,
    {{"LoginExit", {-260, -230}, "Back", &CloudUI::loginExitButton},
     {"LoginRecovery", {0, -230}, "Forgot password", &CloudUI::loginRecoveryButton},
     {"LoginNext", {260, -230}, "Log in", &CloudUI::loginNextButton}},
};

const FormWindow kSignUp = {
    "SignUpWindow", "Sign up", &CloudUI::signUpWindow,
    {{"SignupUsername", "Username", &CloudUI::signupUsernameInput, "SignupUsernameCheck", &CloudUI::signupUsernameCheck},
     {"SignupPassword", "Password", &CloudUI::signupPasswordInput, "SignupPasswordCheck", &CloudUI::signupPasswordCheck},
     {"SignupConfirm", "Confirm password", &CloudUI::signupConfirmInput, "SignupConfirmCheck",
      &CloudUI::signupConfirmCheck},
     {"SignupDeviceId", "Device", &CloudUI::signupDeviceIdInput}},
    "SignupError", &CloudUI::signupErrorText,
    {{"SignupExit", {-150, -230}, "Back", &CloudUI::signupExitButton},
     {"SignupNext", {150, -230}, "Sign up", &CloudUI::signupNextButton}},
};

const FormWindow kChangePassword = {
    "ChangePasswordWindow", "Change password", &CloudUI::changePasswordWindow,
    {{"ChPassNew", "New password", &CloudUI::chPassNewPasswordInput, "ChPassNewCheck", &CloudUI::newPasswordCheck},
     {"ChPassConfirm", "Confirm password", &CloudUI::chPassConfirmPasswordInput, "ChPassConfirmCheck",
      &CloudUI::confirmNewPasswordCheck}},
    "ChPassError", &CloudUI::chPassErrorText,
    {{"ChPassExit", {-150, -230}, "Back", &CloudUI::chPassExitButton},
     {"ChPassNext", {150, -230}, "Change", &CloudUI::chPassNextButton}},
};

const FormWindow kLinkEmail = {
    "LinkEmailWindow", "Link email", &CloudUI::linkEmailWindow,
    {{"LinkEmail", "Email", &CloudUI::linkEmailInput, "LinkEmailCheck", &CloudUI::emailCheck},
     {"LinkCode", "Code", &CloudUI::linkConfirmInput}},
    "LinkError", &CloudUI::linkErrorText,
    {{"LinkBack", {-260, -230}, "Back", &CloudUI::linkBackButton},
     {"LinkSend", {0, -230}, "Send code", &CloudUI::linkSendButton},
     {"LinkNext", {260, -230}, "Confirm", &CloudUI::linkNextButton}},
};

const FormWindow kPasswordReset = {
    "PasswordResetWindow", "Password reset", &CloudUI::passwordResetWindow,
    {{"ResetCode", "Code", &CloudUI::resetCodeInput, "ResetCodeCheck", &CloudUI::resetCodeCheck},
     {"ResetNew", "New password", &CloudUI::resetNewPasswordInput, "ResetNewCheck", &CloudUI::resetNewPasswordCheck},
     {"ResetConfirm", "Confirm password", &CloudUI::resetConfirmPasswordInput, "ResetConfirmCheck",
      &CloudUI::resetConfirmCheck}},
    "ResetError", &CloudUI::resetErrorText,
    {{"ResetExit", {-150, -230}, "Back", &CloudUI::resetExitButton},
     {"ResetNext", {150, -230}, "Set password", &CloudUI::resetNextButton}},
};

void BuildForm(Transform* canvas, CloudUI& c, const FormWindow& form) {
    WindowBuilder w(canvas, form.name, form.title);
    // Member access binds tighter than .*, so this reads as c.*(form.window): the table picks the
    // member, c supplies the object.
    c.*form.window = w.go();
    for (const FieldRow& row : form.fields) {
        if (!row.name) break;
        c.*row.input = w.Field(row.name, row.caption);
        if (row.check) c.*row.marker = w.Check(row.check);
    }
    if (form.message) c.*form.messageText = w.Message(form.message);
    for (const ButtonRow& row : form.buttons) {
        if (!row.name) break;
        c.*row.button = w.ButtonAt(row.name, row.at, row.caption);
    }
}

// The component is created before the windows because the steps below store widgets in it. The
// main menu form must be built before its Back button, which takes mainMenuWindow as its parent.
void Build() {
    Transform* canvas = ui::Canvas("AccountCanvas")->transform();
    auto* c = GameObject::Create("CloudUI")->AddComponent<CloudUI>();

    WindowBuilder progress(canvas, "ProgressBarWindow", "Loading the account...");
    progress.go()->SetActive(true);
    c->progressBarWindow = progress.go();

    // The order of the windows here is their order under the canvas.
    BuildForm(canvas, *c, kMainMenu);
    // The first window a player sees here leads back to the menu as well as on.
    BuildSceneButton("MainMenuExit", c->mainMenuWindow.get()->transform(), {0, -230}, {220, 60}, "Back", canvas,
                     kMenuScene);
    BuildForm(canvas, *c, kLogIn);
    BuildForm(canvas, *c, kSignUp);

    // This window shows text in place of input fields, with two or three labels side by side,
    // which a FormWindow cannot describe. Its positions are written out and the builder's y goes
    // unused.
    WindowBuilder profile(canvas, "ProfileWindow", "Profile");
    c->profileWindow = profile.go();
    Transform* p = profile.window;
    c->profileUsernameText = ui::Label("ProfileUsername", p, {0, 180}, {600, 50}, "");
    c->profileKmsText = ui::Label("ProfileKms", p, {-150, 120}, {280, 50}, "");
    c->profileCoinsText = ui::Label("ProfileCoins", p, {150, 120}, {280, 50}, "");
    c->profileItemsText = ui::Label("ProfileItems", p, {-250, 60}, {240, 50}, "");
    c->profileSkinsText = ui::Label("ProfileSkins", p, {0, 60}, {240, 50}, "");
    c->profileMissionsText = ui::Label("ProfileMissions", p, {250, 60}, {240, 50}, "");
    // Carries an icon in place of a caption; the words are in a separate label just below, which
    // CloudUI also holds.
    c->profileShowPasswordButton = profile.ButtonAt("ProfileShowPassword", {0, -20}, "");
    ui::AddIcon(c->profileShowPasswordButton.get(), "look");
    c->profileShowPasswordText = ui::Label("ProfilePassword", p, {0, -80}, {600, 50}, "Show password");
    c->profileChangePasswordButton = profile.ButtonAt("ProfileChangePassword", {-150, -160}, "Change password");
    c->profileEmailButton = profile.ButtonAt("ProfileEmail", {150, -160}, "Link email");
    // Stands just right of the email button, which ends at 150 + 110 = 260, while the icon begins
    // at 275. It stays hidden until something switches it on.
    auto* icon = ui::Picture("ProfileBindSuccess", p, {300, -160}, {50, 50}, "mail_ok");
    icon->raycastTarget = false;
    icon->gameObject()->SetActive(false);
    c->profileBindSuccessIcon = icon->gameObject();
    BuildSceneButton("ProfileExit", p, {0, -230}, {220, 60}, "Back", canvas, kMenuScene);

    WindowBuilder network(canvas, "NetworkErrorWindow", "No internet connection");
    c->networkErrorWindow = network.go();
    BuildSceneButton("NetworkExit", network.window, {0, -230}, {220, 60}, "Back", canvas, kMenuScene);

    BuildForm(canvas, *c, kChangePassword);
    BuildForm(canvas, *c, kLinkEmail);
    BuildForm(canvas, *c, kPasswordReset);

    // Added last, so it comes after the windows under the canvas. It measures 1280 by 720 and has
    // no button of its own.
    auto* ban = ui::Picture("BanScreen", canvas, {0, 0}, {1280, 720}, "black");
    ui::Label("BanText", ban->transform(), {0, 0}, {1000, 80}, "This device is banned");
    ban->gameObject()->SetActive(false);
    c->banLoader = ban->gameObject();
}

}  // namespace

// Passes Build as a function, to be run by the scene manager and not at this point.
void RegisterAccountScene(engine::Runtime& rt) { rt.sceneManager().RegisterScene(kAccountScene, Build); }

}  // namespace content
