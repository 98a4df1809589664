#pragma once
// The main menu's more-games strip: the studio's other games read from the catalogue
// (CustomData/MoreGames.xml: the copy the start-up screen refreshed into the data folder, else
// the one shipped in content/), their icons downloaded and shown as a row of buttons that open
// each game's store page, and the featured game's card beside the menu.
//
//   auto* strip = canvas->addComponent<menu::LoadAssets>();   // on an object that never hides
//   built.bind(*strip);
//   strip->catalogueFiles = {dataFolder / "MoreGames.xml", ContentPaths::root() / "CustomData/MoreGames.xml"};
//
// Everything from the catalogue is outside input: at most kMaxGames games are read, a link is
// kept only if the store or browser may open it (https, the store's own scheme), an icon is
// fetched only from an address the web layer allows (https), at most kDownloadsAtOnce at a time,
// each within MoreGamesCatalogue's limits, and shown (by its 300 x 300 lower-left cut) only when it
// is a PNG. Items and the card stay hidden until
// their icon arrives, so with no network the strip shows nothing rather than empty buttons.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/xml/XmlDocument.h"

namespace menu {

class LoadAssets : public core::Behaviour {
public:
    static constexpr int kMaxGames = 3;  // what the menu's top bar has room for
    static constexpr int kDownloadsAtOnce = 3;
    static constexpr float kItemSpacing = 200.f;
    static constexpr float kPanelGrowthPerEntry = 40.f;

    // Scene data.
    core::Ref<ui::RectTransform> Panel;
    core::Ref<ui::Image> Feature;
    core::Ref<core::GameObject> featureCard;
    std::string ItemPrefeb = "MoreGamesItem";
    std::vector<std::filesystem::path> catalogueFiles;  // the first that reads is the catalogue
    int columnCount = 1;
    static const core::References<LoadAssets>& references() {
        static const core::References<LoadAssets> table{
            {"MoreGamesStrip", &LoadAssets::Panel},
            {"FeaturedGameIcon", &LoadAssets::Feature},
            {"FeaturedGame", &LoadAssets::featureCard},
        };
        return table;
    }

    // State.
    std::vector<std::string> URL, OpenURL;  // per game: icon address, store link
    std::string FeatureURL, FeatureOpenURL;
    std::vector<std::string> Tex;                  // per game: the downloaded icon's sprite, empty until then
    std::vector<core::Ref<ui::Image>> IconImages;  // per game: the item's icon
    std::vector<core::Ref<core::GameObject>> items;
    int counter = 0, counter2 = 0;

    struct Catalogue {
        std::string featuredIcon, featuredLink;
        std::vector<std::pair<std::string, std::string>> games;  // icon address, store link
    };
    // The strip's part of a catalogue; links and addresses that may not be used are left empty.
    static Catalogue read(const xml::XmlNode& root);
    // Item n (from 1) alternates about the centre: 1 at 0, 2 at +200, 3 at -200, 4 at +400, ...
    static float itemOffset(int n);

    // True until every icon download has been started and has ended.
    bool busy() const { return !started_ || downloading_ > 0; }

    void start() override;
    void OnFeatureClick();
    void openItem(int n);

private:
    core::Sequence loadAll();
    // `game` is the game's index, -1 for the featured one.
    core::Sequence download(std::string url, std::string sprite, core::Ref<ui::Image> target,
                            core::Ref<core::GameObject> show, int game);
    int downloading_ = 0;
    bool started_ = false;
};

}  // namespace menu
