#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/IServiceListener.h"

namespace Cloud {

// Once per run, at the first scene start with a network connection: checks the device for a
// ban and, for a player with a stored log-in, compares the account record with the stored
// progress; when they differ the player keeps one copy through the conflict window.
class CloudSaveActualizer : public engine::Component, public IServiceListener {
public:
    enum class UserChoice { LocalSave = 0, CloudSave = 1 };

    engine::Ref<engine::TextLabel> messageText;
    engine::Ref<engine::GameObject> banLoader;
    engine::Ref<engine::GameObject> saveConflictWindow;
    engine::Ref<engine::TextLabel> localSaveStats;
    engine::Ref<engine::TextLabel> cloudSaveStats;
    engine::Ref<engine::Button> selectLocal;
    engine::Ref<engine::Button> selectCloud;
    engine::Ref<engine::GameObject> selectLocalOutline;
    engine::Ref<engine::GameObject> selectCloudOutline;
    engine::Ref<engine::Button> buttonNext;

    void Start() override;

    void OnGetBanStatusSuccess(bool isBanned) override;
    void OnGetBanStatusFailed(const std::string& msg) override;
    void OnGetAllUserDataSuccess(int kms, int coins, const std::string& skins, const std::string& items,
                                 int missions) override;
    void OnGetAllUserDataFailed(const std::string& msg) override;
    void OnUserNotFound() override;
    void OnPasswordIncorrect() override;
    void OnUpdateAllUserDataSuccess() override;
    void OnUpdateAllUserDataFailed(const std::string& msg) override;

    UserChoice userChoice() const { return _userChoice; }

    // The run's once-only mark, kept in the runtime so a fresh runtime is a fresh run.
    struct Session {
        bool _hasCheckedSavesThisSession = false;
    };
    static bool HasCheckedSavesThisSession();

    // One column of the conflict window.
    static std::string FormatStats(int kms, int coins, int skins, int items, int missions);

private:
    void OnLocalSaveSelect();
    void OnCloudSaveSelect();
    void OnNextButtonClicked();
    void Show(const std::string& text);

    int _tempKms = 0;
    int _tempCoins = 0;
    int _tempMissions = 0;
    std::string _tempSkins;
    std::string _tempItems;
    UserChoice _userChoice = UserChoice::LocalSave;
};

}  // namespace Cloud
