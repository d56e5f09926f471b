#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/train/lights/FrontLightsData.h"

class MultiPlayerGlobalSync;

// The room's head-light mode: the admin sends its mode index whenever it changes; the others
// set it and let the lamps follow.
class MultiPlayerFrontLightsSync : public engine::NetworkCallbacksComponent,
                                   public FrontLightsData::IUpdateFrontLightsListener {
public:
    engine::Ref<MultiPlayerGlobalSync> globalSync;
    engine::Ref<FrontLightsData> _frontLightsData;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;

    void OnFrontLightsModeChanged(FrontLightsData::FrontLightsMode mode) override;
    void SyncFrontLights();
    void ConfigFrontLights(int32_t frontLightsIndex);

    int32_t lastSentIndex() const { return _lastSentIndex; }

private:
    bool IsAdmin() const;
    void TakeDataFromObject();

    int32_t _lastSentIndex = -1;
    bool _registered = false;
};
