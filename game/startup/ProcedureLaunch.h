// The first procedure: build information, the saved language (with its fallbacks), the quality and
// variant steps (log lines only), the saved mute and volume of the music and sound groups, and the
// built-in default dictionary; moves on at its first update.
#pragma once

#include "game/startup/ProcedureBase.h"

namespace qk::main {

class ProcedureLaunch final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    // The setting the language is saved under.
    static constexpr std::string_view LanguageSettingKey = "Setting.Language";

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    static void InitLanguageSettings();
    static void InitCurrentVariant();
    static void InitQualitySettings();
    static void InitSoundSettings();
};

}  // namespace qk::main
