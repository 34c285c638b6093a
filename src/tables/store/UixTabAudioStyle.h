// The engine-side table of audio styles.
#pragma once

#include "tables/store/UixTabBase.h"

namespace QZ::Game {

// The assets store the number, so renumbering changes what existing entries mean.
enum class AudioType { BackGround = 0, Effect = 1 };

class UDAudioStyle : public UixComTabData {
public:
    std::unique_ptr<UixComTabData> Clone() const override;
    const std::vector<FieldInfoForClone>& GetCloneFiled() const override;

    std::string Des;
    AudioType AType = AudioType::BackGround;
    std::string Clip;  // the resource path of the sound
};

class UixTabAudioStyle : public UixTabBase {
public:
    // Must equal both the root element of the table's asset and its TabSysName in the packaged
    // list, or GetTable yields null.
    static constexpr std::string_view kClassName = "UixTabAudioStyle";

    int Count() const override { return static_cast<int>(List.size()); }
    void ForEachData(const std::function<void(const UixEntry&)>& action) const override;
    UixEntry CreateNewData(std::string sysName) const override;

    // The loader fills this directly. Entries put here after the first lookup, not through
    // AddDataToList, are missing from the index.
    std::vector<std::shared_ptr<UDAudioStyle>> List;

protected:
    bool RealAddDataToList(const UixEntry& data) override;
    void RealDelDataToList(const std::string& sysName) override;
};

}  // namespace QZ::Game
