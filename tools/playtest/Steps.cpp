// The steps of a script. A new one is a function and a row of the table at the end.
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

#include "foundation/util/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "tools/playtest/Phrasebook.h"
#include "tools/playtest/Runner.h"

namespace playtest {
namespace {

using namespace platform;

constexpr std::size_t kAny = SIZE_MAX;

// A script writes the game's texts in any of its languages; each is looked for as the language that is played shows
// it, so that one script plays in every language, in each of the ways that it may be shown there. One in letters
// that is not shown so may be a name, which no language changes, and is looked for as written too.
std::vector<std::string> Shown(const std::string& text) {
    std::vector<std::string> shown = AsShownAny(text);
    const bool inLetters = std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
    if (inLetters && std::ranges::find(shown, text) == shown.end()) shown.push_back(text);
    return shown;
}

bool IsQuoted(std::string_view word) { return word.size() > 1 && word.starts_with('"') && word.ends_with('"'); }

// For a screen, or a text in quotes, as what a step waits for may come about later than a tap's patience allows; with
// "-" before either, for it to go.
void Wait(Playthrough& play, const Arguments& arguments) {
    constexpr float kUsualSeconds = 30;
    std::string_view awaited = arguments.Words[0];
    const float seconds = arguments.Words.size() > 1 ? arguments.Number(1) : kUsualSeconds;
    const bool gone = awaited.size() > 1 && awaited.starts_with('-');
    if (gone) awaited.remove_prefix(1);
    std::function<bool()> isThere;
    if (IsQuoted(awaited)) {
        isThere = [texts = Shown(std::string(awaited.substr(1, awaited.size() - 2)))] {
            return std::ranges::any_of(texts, [](const std::string& text) { return !VisibleTexts(text).empty(); });
        };
    } else {
        isThere = [&play, screen = std::string(awaited)] { return play.Played.IsOpen(screen); };
    }
    if (play.Hands.RunUntil([&] { return isThere() != gone; }, seconds)) return;
    const bool isText = IsQuoted(awaited);
    throw Failure(fmt::format("{}{} is {}{} after {} s", isText ? "the text " : "", awaited, gone ? "still " : "not ",
                              isText ? "visible" : "open", seconds));
}

void Sleep(Playthrough& play, const Arguments& arguments) { play.Hands.RunSeconds(arguments.Number(0)); }

// Until nothing that can be tapped has moved for half a second, as a page that slides in comes to rest: a tap while
// it moves may reach what is leaving. Half a second also outlasts the pause before a slide begins.
void Settle(Playthrough& play, const Arguments& arguments) {
    constexpr float kUsualSeconds = 5;
    constexpr int kStillFrames = 30;
    const float seconds = arguments.Words.empty() ? kUsualSeconds : arguments.Number(0);
    using Place = std::pair<std::string, std::pair<int, int>>;
    const auto places = [] {
        std::vector<Place> found;
        for (const Spot& spot : Tappables())
            found.emplace_back(PathOf(*spot.Object), std::pair(RoundToInt(spot.Point.x), RoundToInt(spot.Point.y)));
        return found;
    };
    std::vector<Place> last = places();
    int still = 0;
    const auto atRest = [&] {
        std::vector<Place> now = places();
        still = now == last ? still + 1 : 0;
        last = std::move(now);
        return still >= kStillFrames;
    };
    if (!play.Hands.RunUntil(atRest, seconds))
        throw Failure(fmt::format("what can be tapped still moves after {} s", seconds));
}
void Tap(Playthrough& play, const Arguments& arguments) {
    const std::string& target = arguments.Words[0];
    if (!IsQuoted(target)) return play.Hands.Tap(target);
    std::vector<std::string> targets = Shown(target.substr(1, target.size() - 2));
    for (std::string& text : targets) text = fmt::format("\"{}\"", text);
    play.Hands.TapAny(targets);
}
void Type(Playthrough& play, const Arguments& arguments) { play.Hands.Type(arguments.Words[0], arguments.Text(1)); }
void Expect(Playthrough& play, const Arguments& arguments) { play.Hands.ExpectAny(Shown(arguments.Text(0))); }
void PrintDump(Playthrough& play, const Arguments&) { play.Output << Dump(play.Played) << std::flush; }

void Open(Playthrough& play, const Arguments& arguments) { play.Played.Open(arguments.Words[0]); }

// The device's clock and the server's together, so that what the game counts by the device's date, as the shop's
// day limits, turns with what the server counts.
void MoveClock(Playthrough& play, const Arguments& arguments) {
    const std::string text = arguments.Text(0);
    const auto time = QZBase::DateTime::Parse(text);
    if (!time) throw Failure("clock: not a date and time: " + text);
    if (!play.Hands.MoveClockTo(time->Ticks())) throw Failure("clock: " + text + " has passed");
}

void TellServer(Playthrough& play, const Arguments& arguments) {
    const std::string answer = play.Played.TellServer(arguments.Text(0));
    if (!answer.empty()) play.Output << answer << std::endl;
}

// In the pixels of a shot, which count from the top.
void Drag(Playthrough& play, const Arguments& arguments) {
    if (arguments.Words.size() == 3) {
        // From a target, by units of the design, which every size shows alike.
        const Vec2 by = Vec2(arguments.Signed(1), -arguments.Signed(2)) * Screen::DesignScale();
        const Vec2 from = Locate(arguments.Words[0]).Point;
        return play.Hands.DragBetween(from, from + by);
    }
    const auto point = [&](std::size_t first) {
        return Vec2(arguments.Number(first), Screen::Size().y - arguments.Number(first + 1));
    };
    play.Hands.DragBetween(point(0), point(2));
}

// The names of the open screens, from the bottom up.
std::vector<std::string> ScreenNames(const Subject& subject) {
    std::vector<std::string> names;
    for (const auto& screen : subject.OpenScreens()) names.push_back(screen->Name());
    return names;
}

// Says which screens the picture shows, for the contact sheet.
void Shot(Playthrough& play, const Arguments& arguments) {
    if (!Engine::SaveScreenshot(arguments.Text(0))) throw Failure("the picture cannot be written");
    play.Output << fmt::format("shot {}: {}", arguments.Text(0), fmt::join(ScreenNames(play.Played), " ")) << std::endl;
}

// The open screens, and what can be tapped on them: a dialog that closes, or a retry that starts over, changes it.
std::vector<std::string> Situation(const Subject& subject) {
    std::vector<std::string> situation = ScreenNames(subject);
    for (const Spot& spot : Tappables()) situation.push_back(PathOf(*spot.Object));
    return situation;
}

// Whether some tap leads back or on from the situation as it is, or it changes by itself meanwhile. Tries each spot
// that can be reached in turn, which the game may well take for a player's taps; then the gestures that a screen may
// ask for where a tap does nothing, a swipe each way and a long press on each spot. A gesture leads out only if it
// changes the open screens: a drag that merely scrolls what can be tapped leaves the player where they were.
bool HasAWayOut(Playthrough& play, float patienceSeconds = 1) {
    constexpr float kSwipeShare = 0.3f;
    constexpr float kLongPressSeconds = 1;
    const auto before = Situation(play.Played);
    const auto changed = [&] { return Situation(play.Played) != before; };
    for (const Spot& spot : Tappables()) {
        play.Hands.TapAt(spot.Point);
        if (play.Hands.RunUntil(changed, patienceSeconds)) return true;
    }
    if (play.Hands.RunUntil(changed, patienceSeconds)) return true;

    const auto screens = ScreenNames(play.Played);
    const auto moved = [&] { return ScreenNames(play.Played) != screens; };
    const Vec2 middle = Screen::Size() / 2.0f;
    const float reach = Screen::Size().x * kSwipeShare;
    for (const Vec2& by : {Vec2(-reach, 0), Vec2(reach, 0), Vec2(0, reach), Vec2(0, -reach)}) {
        play.Hands.DragBetween(middle - by, middle + by);
        if (play.Hands.RunUntil(moved, patienceSeconds)) return true;
    }
    for (const Spot& spot : Tappables()) {
        play.Hands.PressAt(spot.Point, kLongPressSeconds);
        if (play.Hands.RunUntil(moved, patienceSeconds)) return true;
    }
    return false;
}

void WayOut(Playthrough& play, const Arguments& arguments) {
    const float seconds = arguments.Words.empty() ? 1 : arguments.Number(0);
    if (!HasAWayOut(play, seconds)) {
        throw Failure(
            fmt::format("no tap, swipe or long press leads out of {}", fmt::join(ScreenNames(play.Played), ", ")));
    }
}

// A role that it has to make takes `nick`, and the class `work` if one is named; with more `tries`, a nick that is
// refused makes way for the next one.
void LogInAs(Playthrough& play, const std::string& name, const std::string& nick, int tries = 1,
             const std::string& work = {});

// Only typing leads on from there, which the monkey leaves to the login step.
bool IsLoggingIn(const Subject& subject) {
    return std::ranges::any_of(std::initializer_list<std::string_view>{"LoginView", "SvrAreaView", "SvrListView"},
                               [&](std::string_view screen) { return subject.IsOpen(screen); });
}

// Of the targets, those that can be reached now, each at the point where the pointer reaches it.
std::vector<Spot> Reachable(const std::vector<std::string>& targets) {
    std::vector<Spot> reached;
    for (const std::string& target : targets) {
        std::vector<std::string> forms{target};
        if (IsQuoted(target)) {
            forms.clear();
            for (const std::string& text : Shown(target.substr(1, target.size() - 2)))
                forms.push_back(fmt::format("\"{}\"", text));
        }
        for (const std::string& form : forms) {
            try {
                reached.push_back(Locate(form));
                break;
            } catch (const Failure&) {
            }
        }
    }
    return reached;
}

// The name of the open screen that holds the object, empty if none does.
std::string ScreenOf(const Subject& subject, const SceneObject& object) {
    for (const auto& screen : subject.OpenScreens()) {
        if (object.IsUnder(*screen)) return screen->Name();
    }
    return "";
}

// Random taps and drags on what can be reached. Where one of the favoured targets after the count can be reached, a
// share of the moves taps one of them, so that a run keeps coming back to the screens behind them. At its end it says
// how many of its moves began on each screen, most first.
void Monkey(Playthrough& play, const Arguments& arguments) {
    constexpr float kDragShare = 0.2f;
    constexpr float kFavouredShare = 0.3f;
    constexpr float kPauseSeconds = 0.3f;
    // So long on the same screens, and the monkey looks for a way out of them.
    constexpr int kMovesBeforeDoubt = 200;
    std::uniform_real_distribution<float> share;
    const auto anywhere = [&] { return Vec2{share(play.Random), share(play.Random)} * Screen::Size(); };
    const std::vector<std::string> favoured(arguments.Words.begin() + 1, arguments.Words.end());

    auto screens = ScreenNames(play.Played);
    int sameScreens = 0;
    int returns = 0;
    std::map<std::string, int> movesOn;
    for (int left = ToInt(arguments.Number(0)); left > 0; --left) {
        const auto favourite = favoured.empty() ? std::vector<Spot>{} : Reachable(favoured);
        const bool toFavourite = !favourite.empty() && share(play.Random) < kFavouredShare;
        const auto spots = toFavourite ? favourite : Tappables();
        const Spot* spot = spots.empty() ? nullptr : &spots[play.Random() % spots.size()];
        const Vec2 point = spot != nullptr ? spot->Point : anywhere();
        if (spot != nullptr) ++movesOn[ScreenOf(play.Played, *spot->Object)];
        if (!toFavourite && share(play.Random) < kDragShare) {
            play.Hands.DragBetween(point, anywhere());
        } else {
            play.Hands.TapAt(point);
        }
        play.Hands.RunSeconds(kPauseSeconds);
        if (TakeScriptErrorCount() > 0)
            throw Failure(fmt::format("there was a script error, {} moves before the end", left - 1));

        if (!play.Name.empty() && IsLoggingIn(play.Played) && !play.Played.IsOpen("GameInitLoading")) {
            // Logged out, or sent back by the server: the player comes back.
            play.Hands.RunSeconds(3);
            // On another server than before, the nick is taken already, and so may the next one be, by a role
            // that an earlier run on the same data made elsewhere.
            if (IsLoggingIn(play.Played)) LogInAs(play, play.Name, fmt::format("{}{}", play.Name, ++returns), 3);
        }
        if (auto now = ScreenNames(play.Played); now != screens) {
            screens = std::move(now);
            sameScreens = 0;
        } else if (++sameScreens == kMovesBeforeDoubt) {
            WayOut(play, {});
            sameScreens = 0;
        }
    }
    if (favoured.empty()) return;
    std::vector<std::pair<int, std::string>> counted;
    for (const auto& [screen, moves] : movesOn) counted.emplace_back(moves, screen);
    std::ranges::sort(counted, std::greater{});
    play.Output << "monkey: moves on";
    for (const auto& [moves, screen] : counted) play.Output << ' ' << screen << ' ' << moves;
    play.Output << std::endl;
}

// Of the screens that are open now and were not, the first visible text, which names what a tip is about.
std::string FirstTextOfScreensOpenedSince(const Subject& subject, const std::vector<std::string>& before) {
    for (const auto& screen : subject.OpenScreens()) {
        if (std::ranges::count(before, screen->Name()) > 0) continue;
        for (const auto& text : VisibleTexts())
            if (text->Object().IsUnder(*screen)) return text->PlainText();
    }
    return "";
}

// Whether a look shows it: a text, or "@NAME" a picture of that sprite; with "-" before either, that it does not.
bool Shows(std::string_view sign) {
    const bool absent = sign.starts_with('-');
    if (absent) sign.remove_prefix(1);
    bool seen = false;
    if (sign.starts_with('@')) {
        seen = !VisiblePictures(sign.substr(1)).empty();
    } else {
        if (IsQuoted(sign)) sign = sign.substr(1, sign.size() - 2);
        seen = std::ranges::any_of(Shown(std::string(sign)),
                                   [](const std::string& text) { return !VisibleTexts(text).empty(); });
    }
    return seen != absent;
}

// Drags the list that holds it until it comes into sight, as a player would.
Spot Reach(Playthrough& play, const Ref<SceneObject>& object) {
    constexpr int kMostDrags = 12;
    // Slowly, so that the list hardly coasts on after it.
    constexpr float kDragSeconds = 1;
    constexpr float kSettleSeconds = 0.5f;
    constexpr float kMostOfTheView = 0.4f;
    for (int drags = 0;; ++drags) {
        if (const auto point = PointOn(*object)) return {object, *point};
        const auto list = object->GetInParents<ScrollView>();
        if (!list || drags == kMostDrags) throw Failure(PathOf(*object) + " cannot be reached");
        const Rect view = VisibleRectOf(list->Object());
        const Vec2 most = view.Size() * kMostOfTheView;
        const Vec2 by = glm::clamp(view.Center() - ScreenRectOf(*object).Center(), -most, most);
        play.Hands.DragBetween(view.Center(), view.Center() + by, kDragSeconds);
        play.Hands.RunSeconds(kSettleSeconds);
    }
}

// Looks at each of the objects in turn, as a player looks through a bag: taps it and, where what opens shows every
// sign, taps `action`, else `back`. What is picked leaves its place to the next one, so that it ends.
void Pick(Playthrough& play, const Arguments& arguments) {
    // For what opens to fill itself, and for the list to take in what the action changed.
    constexpr float kLookSeconds = 0.5f;
    constexpr float kSettleSeconds = 1;
    const std::string& objects = arguments.Words[0];
    const std::span signs = std::span(arguments.Words).subspan(3);
    // By the first text of what they opened: the same again, a second piece of one kind say, is passed over.
    std::vector<std::string> picked;
    for (std::size_t index = 0;;) {
        const auto shown = ShownAt(objects);
        if (index >= shown.size()) break;
        const std::string path = PathOf(*shown[index]);
        const auto before = ScreenNames(play.Played);
        const auto isAsBefore = [&] { return ScreenNames(play.Played) == before; };
        play.Hands.TapOn(Reach(play, shown[index]));
        if (!play.Hands.RunUntil([&] { return !isAsBefore(); }, Player::kPatienceSeconds)) {
            // Nothing to look at there.
            ++index;
            continue;
        }
        play.Hands.RunSeconds(kLookSeconds);
        const std::string seen = FirstTextOfScreensOpenedSince(play.Played, before);
        const bool fits = std::ranges::count(picked, seen) == 0 &&
                          std::ranges::all_of(signs, [](const std::string& sign) { return Shows(sign); });
        const std::string& then = arguments.Words[fits ? 1 : 2];
        Tap(play, Arguments{{then}});
        if (!play.Hands.RunUntil(isAsBefore, Player::kPatienceSeconds))
            throw Failure(fmt::format("{} did not lead back to {}", then, fmt::join(before, ", ")));
        play.Hands.RunSeconds(kSettleSeconds);
        if (fits) {
            play.Output << fmt::format("picked {}: {}", path, seen) << std::endl;
            picked.push_back(seen);
        } else {
            ++index;
        }
    }
    play.Output << fmt::format("picked {} of {}", picked.size(), objects) << std::endl;
}

// A name stands for one phone account, whose password follows from it too.
struct Account {
    std::string Phone;
    std::string Password;
};

Account AccountNamed(std::string_view name) {
    std::uint64_t hash = 14695981039346656037u;
    for (const unsigned char c : name) hash = (hash ^ c) * 1099511628211u;
    return {fmt::format("139{:08}", hash % 100'000'000), fmt::format("pt{:08}", hash / 100'000'000 % 100'000'000)};
}

bool CanReach(std::string_view target) {
    try {
        Locate(target);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

bool IsOpenAny(Playthrough& play, std::initializer_list<std::string_view> screens) {
    return std::ranges::any_of(screens, [&](std::string_view screen) { return play.Played.IsOpen(screen); });
}

void RunUntilOpen(Playthrough& play, std::initializer_list<std::string_view> screens, float seconds) {
    if (play.Hands.RunUntil([&] { return IsOpenAny(play, screens); }, seconds)) return;
    throw Failure(fmt::format("{} is not open after {} s", *screens.begin(), seconds));
}

// The creation panel's arrow turns through the classes that a player can be; its ribbon spaces out the class's name.
void ChooseClass(Playthrough& play, const std::string& work) {
    constexpr int kClasses = 4;
    const auto unspaced = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    std::vector<std::string> names = Shown(work);
    for (std::string& name : names) name = unspaced(name);
    const auto shown = [&] {
        return std::ranges::any_of(VisibleTexts(), [&](const Ref<platform::Text>& text) {
            return std::ranges::find(names, unspaced(text->GetText())) != names.end();
        });
    };
    for (int turn = 0; !shown(); ++turn) {
        if (turn == kClasses) throw Failure("the creation offers no class " + work);
        play.Hands.Tap("CreateRole/Right");
        play.Hands.RunSeconds(0.5f);
    }
}

// As a player would: the saved login of the device if it logs in by itself, else the password; the server that the
// area screen offers; a new role named as the player, or the role that exists there.
void LogInAs(Playthrough& play, const std::string& name, const std::string& nick, int tries, const std::string& work) {
    constexpr float kScreenSeconds = 60;
    // The creation's call has ended with its tap: a refused nick leaves its screen standing at once.
    constexpr float kCreationSeconds = 10;
    play.Name = name;
    const Account player = AccountNamed(name);
    try {
        play.Played.TellServer(fmt::format("account {} {}", player.Phone, player.Password));
    } catch (const Failure&) {
        // A returning player, or a server that is not this run's.
    }
    RunUntilOpen(play, {"LoginView", "SvrAreaView", "SvrListView"}, kScreenSeconds);
    if (!play.Hands.RunUntil([&] { return IsOpenAny(play, {"SvrAreaView", "SvrListView"}); }, 3)) {
        play.Hands.Tap("AccountPanel/Card/PasswordTab");
        play.Hands.Type("AccountPanel/Card/Account", player.Phone);
        play.Hands.Type("AccountPanel/Card/Password", player.Password);
        play.Hands.Tap("AccountPanel/Card/Login");
        RunUntilOpen(play, {"SvrAreaView", "SvrListView"}, kScreenSeconds);
    }
    if (play.Played.IsOpen("SvrAreaView")) {
        // The day's first visit shows the notice board over the area screen, which a player closes.
        if (play.Hands.RunUntil([&] { return play.Played.IsOpen("ActivityNoticeView"); }, 1)) {
            play.Hands.RunSeconds(0.5f);
            play.Hands.Tap("ActivityNoticeView/Dialog/Panel/Close");
            if (!play.Hands.RunUntil([&] { return !play.Played.IsOpen("ActivityNoticeView"); }, 5))
                throw Failure("the notice board did not close");
        }
        play.Hands.Tap("SvrAreaView/Server/Enter");
        RunUntilOpen(play, {"SvrListView"}, kScreenSeconds);
    }
    // The panel draws a first name for the player half a second after its pictures.
    play.Hands.RunSeconds(3);
    if (!work.empty() && CanReach("CreateRole/Naming/Create")) ChooseClass(play, work);
    const auto entered = [&] { return !play.Played.IsOpen("SvrListView"); };
    for (int attempt = 0; attempt < tries && CanReach("CreateRole/Naming/Create"); ++attempt) {
        play.Hands.Type("CreateRole/Naming/Nick",
                        attempt == 0 ? nick : fmt::format("{}{}", nick, static_cast<char>('a' + attempt)));
        play.Hands.Tap("CreateRole/Naming/Create");
        if (attempt + 1 < tries && play.Hands.RunUntil(entered, kCreationSeconds)) break;
    }
    if (!play.Hands.RunUntil(entered, kScreenSeconds)) throw Failure(name + " did not enter the game");
}

void LogIn(Playthrough& play, const Arguments& arguments) {
    const std::string& name = arguments.Words[0];
    LogInAs(play, name, name, 1, arguments.Words.size() > 1 ? arguments.Text(1) : play.Class);
}

constexpr Step kSteps[] = {
    {"wait", "[-]SCREEN|[-]\"TEXT\" [SECONDS]", 1, 2, Wait},
    {"sleep", "SECONDS", 1, 1, Sleep},
    {"settle", "[SECONDS]", 0, 1, Settle},
    {"tap", "TARGET", 1, 1, Tap},
    {"type", "TARGET TEXT", 2, kAny, Type},
    {"drag", "X1 Y1 X2 Y2 | TARGET DX DY", 3, 4, Drag},
    {"expect", "TEXT", 1, kAny, Expect},
    {"shot", "FILE.png", 1, 1, Shot},
    {"dump", "", 0, 0, PrintDump},
    {"monkey", "COUNT [TARGET...]", 1, kAny, Monkey},
    {"server", "LINE", 1, kAny, TellServer},
    {"clock", "DATE [TIME]", 1, 2, MoveClock},
    {"login", "NAME [CLASS]", 1, 2, LogIn},
    {"open", "SCREEN", 1, 1, Open},
    {"way-out", "[SECONDS]", 0, 1, WayOut},
    {"pick", "OBJECTS ACTION BACK [SIGN...]", 3, kAny, Pick},
};

}  // namespace

std::span<const Step> AllSteps() { return kSteps; }

}  // namespace playtest
