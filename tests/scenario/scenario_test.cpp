// The scenario runner: what a person replaying a bug would see.
#include "host/headless/scenario.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/audio.h"
#include "engine/java.h"
#include "game/salon/HandManicure.h"
#include "game/salon/HandNailArtView.h"
#include "game/salon/Hand_Treatment.h"
#include "game/salon/HanddecorationView.h"
#include "game/spa/BackTreatment.h"
#include "game/spa/BathView.h"
#include "game/tattoo/TAtooPartFinalAnimal.h"
#include "game/tattoo/Tatoo_Draw_Animal.h"
#include "tests/scenario/event_lines.h"
#include "tests/support/temp_assets.h"

namespace {

bool has_line_with(const std::vector<std::string>& lines, const std::string& a,
                   const std::string& b = {}) {
  for (const auto& l : lines)
    if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(Scenario, LaunchWaitAndDumpShowTheFirstScreenAndItsEvents) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  for (const char* line : {"# a first look", "frame 576 768", "launch", "wait 0.5", "dump"})
    ASSERT_EQ(runner.run_line(line), "") << line;
  const auto lines = lines_of(out.str());
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"scene\"", "\"screen\":\"Loding_Screen_Quenvaro\""));
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"sound\"", "background_new_baby.mp3"));
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"log\"", "\"tag\":\"main\""));
  ASSERT_FALSE(lines.empty());
  const std::string& dump = lines.back();
  EXPECT_NE(dump.find("\"event\":\"dump\""), std::string::npos);
  EXPECT_NE(dump.find("\"class\":\"Loding_Screen_Quenvaro\""), std::string::npos);
  EXPECT_NE(dump.find("\"Device_Resosultion_Height\":768"), std::string::npos);
  // Every line is one JSON object stamped with the simulated time.
  for (const auto& l : lines) EXPECT_EQ(l.rfind("{\"t\":", 0), 0u) << l;
}

TEST(Scenario, BadLinesAreReportedNotRun) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"wait 1", "launch the game first"},
      {"jump 3", "unknown command"},
      {"frame 0 10", "frame takes"},
      {"random -1", "whole numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::ostringstream out;
    scenario::Runner runner(out, false);
    EXPECT_NE(runner.run_line(c.line).find(c.why), std::string::npos);
  }
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("launch"), "");
  EXPECT_NE(runner.run_line("tap 10").find("takes X Y"), std::string::npos);
  EXPECT_NE(runner.run_line("frame 10 10").find("before"), std::string::npos);
}

TEST(Scenario, AnswersReachTheAdsLayer) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("answer bannerHeight   48  "), "");
  ASSERT_EQ(runner.run_line("launch"), "");
  ASSERT_EQ(runner.run_line("wait 1.1"), "");
  ASSERT_EQ(runner.run_line("dump"), "");
  // The splash squashed itself for a 48-pixel banner on a 1024-high frame.
  EXPECT_NE(out.str().find("\"scale\":[1,0.953125]"), std::string::npos);
}

// What the whole program does with a script: exit code and message.
TEST(Scenario, ScriptsRunOrStopWithTheLineNamed) {
  using namespace std::string_literals;
  struct Case {
    std::string script;
    int code;
    const char* message;  // found in what goes to standard error
  };
  const Case cases[] = {
      {"launch\nwait 1\ncancel 10 10\nkey 4\ndrag 0 0 1 1 3\nwait 0.5\n", 0, ""},
      // Waits beyond the bound, hexadecimal and non-numbers.
      {"launch\nwait 1e12\n", 2, "line 2: wait takes a number of seconds from 0 to 10,000,000"},
      {"launch\nwait 10000001\n", 2, "line 2: wait takes"},
      {"launch\nwait 0x10\n", 2, "line 2: wait takes"},
      {"launch\nwait inf\n", 2, "line 2: wait takes"},
      {"launch\nwait nan\n", 2, "line 2: wait takes"},
      {"launch\nwait 1e\n", 2, "line 2: wait takes"},
      // A NUL byte would cut the line short.
      {"launch\nwait 1\0" "2\n"s, 2, "line 2: the line holds a NUL byte"},
      // Counts and codes that do not fit an int, and far-out coordinates.
      {"launch\ndrag 0 0 1 1 2147483648\n", 2, "line 2: drag takes X1 Y1 X2 Y2 N"},
      {"launch\ndrag 0 0 1 1 100001\n", 2, "N from 1 to 100,000"},
      {"launch\ndrag 0 0 1e30 1 3\n", 2, "line 2: drag takes"},
      {"launch\nkey 1e20\n", 2, "line 2: key takes an optional key code from 0 to 65,535"},
      {"launch\nkey 4.5\n", 2, "line 2: key takes"},
      {"launch\ntap 1e30 0\n", 2, "line 2: tap takes X Y, each within ±1,000,000"},
      {"launch\ncancel 1\n", 2, "line 2: cancel takes X Y"},
      {"frame 1e9 1024\n", 2, "line 1: frame takes a width and a height from 1 to 8,192"},
      {"launch\nhop 1\n", 2, "line 2: unknown command \"hop\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::istringstream in(c.script);
    std::ostringstream out, err;
    EXPECT_EQ(scenario::run_main({}, in, out, err), c.code);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    if (c.code == 0) {
      EXPECT_EQ(err.str(), "");
    }
  }
}

// The rules of a line, read as the runner and the window's replay read them:
// plain decimals, each bound at and just past it, and the ads layer's
// questions.
TEST(Scenario, ParserTakesPlainDecimalsWithinInclusiveBounds) {
  struct Case {
    const char* line;
    const char* refused;  // nullptr: read; else found in the reason
  };
  const char* const wait = "wait takes a number of seconds from 0 to 10,000,000";
  const char* const tap = "tap takes X Y, each within ±1,000,000";
  const char* const drag =
      "drag takes X1 Y1 X2 Y2 N, coordinates within ±1,000,000 and N from 1 to 100,000";
  const char* const frame = "frame takes a width and a height from 1 to 8,192 pixels";
  const char* const key = "key takes an optional key code from 0 to 65,535";
  const char* const random = "random values are whole numbers from 0 to 4,294,967,295";
  const Case cases[] = {
      // Plain decimals: a minus sign, digits, a point with digits.
      {"wait 1.5", nullptr},
      {"tap -3 0.25", nullptr},
      {"tap -0 007", nullptr},
      {"wait .", wait},
      {"wait -", wait},
      {"wait .5", wait},
      {"wait 5.", wait},
      {"wait +3", wait},
      {"wait 1e3", wait},
      {"wait 1E3", wait},
      {"wait e5", wait},
      {"tap 1e-3 0", tap},
      {"tap 0 --1", tap},
      {"tap 0 1.2.3", tap},
      {"tap 0x10 0", tap},
      {"wait 1,5", wait},
      // Each bound holds, inclusive, and the next step past it does not.
      {"wait 0", nullptr},
      {"wait 10000000", nullptr},
      {"wait 10000000.001", wait},
      {"wait -0.001", wait},
      {"tap 1000000 -1000000", nullptr},
      {"tap 1000000.5 0", tap},
      {"tap 0 -1000001", tap},
      {"drag 0 0 1000000 -1000000 1", nullptr},
      {"drag 0 0 1 1 100000", nullptr},
      {"drag 0 0 1 1 100001", drag},
      {"drag 0 0 1 1 0", drag},
      {"drag 0 0 1 1 1.5", drag},
      {"drag 0 0 1000001 0 3", drag},
      {"key", nullptr},
      {"key 0", nullptr},
      {"key 65535", nullptr},
      {"key 65536", key},
      {"key -1", key},
      {"random 0 4294967295", nullptr},
      {"random 4294967296", random},
      {"random 18446744073709551617", random},
      {"random 1 -1", random},
      {"random 2.5", random},
      // The ads layer's questions, and nothing else.
      {"answer bannerHeight 48", nullptr},
      {"answer isAlertLoaded NO", nullptr},
      {"answer isIconLoaded YES", nullptr},
      {"answer showIconAd 1",
       "the ads layer answers no \"showIconAd\" (only isAlertLoaded, isIconLoaded, bannerHeight)"},
      {"answer bannerheight 48", "answers no \"bannerheight\""},
      // A frame line comes first: these are read without a launch before them.
      {"frame 1 1", nullptr},
      {"frame 8192 8192", nullptr},
      {"frame 576.5 768", frame},  // whole pixels, as for salon --frame
      {"frame 8193 1024", frame},
      {"frame 8192.5 1024", frame},
      {"frame 0.5 0.5", frame},
      {"frame 0.999 1024", frame},
      {"frame 1e-30 1e-30", frame},
      {"frame 0 1024", frame},
      {"frame 10000 10000", frame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    scenario::Parser parser;
    scenario::Command command;
    if (std::string(c.line).rfind("frame ", 0) != 0) {
      ASSERT_EQ(parser.read("launch", command), "");
    }
    const std::string why = parser.read(c.line, command);
    if (c.refused) {
      EXPECT_NE(why.find(c.refused), std::string::npos) << why;
    } else {
      EXPECT_EQ(why, "");
    }
  }
}

// A wait steps the whole number of frames nearest to it.
TEST(Scenario, AWaitStepsTheNearestWholeNumberOfFrames) {
  struct Case {
    double seconds;
    int64_t frames;
  };
  const Case cases[] = {{0, 0},      {0.0167, 1},         {0.016, 1},           {0.5, 30},
                        {4.15, 249}, {1.0 / 60 * 2.4, 2}, {10000000, 600000000}};
  for (const Case& c : cases)
    EXPECT_EQ(scenario::frames_for(c.seconds, 1.0 / 60), c.frames) << c.seconds;

  std::ostringstream out;
  scenario::Runner runner(out, false);
  for (const char* line : {"launch", "wait 0.0167", "dump"})
    ASSERT_EQ(runner.run_line(line), "") << line;
  EXPECT_NE(lines_of(out.str()).back().find(",\"run_t\":0.0166667,"), std::string::npos);
}

// --help names each option and each command with its bounds, as written in
// the README.
TEST(Scenario, HelpDescribesEveryOptionAndCommandWithItsBounds) {
  std::istringstream none;
  std::ostringstream out, err;
  ASSERT_EQ(scenario::run_main({"--help"}, none, out, err), 0);
  const std::string help = out.str();
  for (const char* word : {"--view ",
                           "top-left with y down",
                           "frame W H ",
                           "1 to 8,192 pixels",
                           "launch ",
                           "wait S ",
                           "0 to 10,000,000 seconds",
                           "nearest whole frames",
                           "down X Y ",
                           "within ±1,000,000",
                           "move X Y ",
                           "up X Y ",
                           "tap X Y ",
                           "cancel X Y ",
                           "drag X1 Y1 X2 Y2 N ",
                           "1 to 100,000",
                           "key [CODE] ",
                           "0 to 65,535",
                           "answer METHOD TEXT ",
                           "isAlertLoaded, isIconLoaded, bannerHeight",
                           "random N ",
                           "0 to 4,294,967,295",
                           "dump ",
                           "shot FILE ",
                           "plain decimals",
                           "0 the script ran",
                           "2 a bad argument",
                           "SALON_ASSETS"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

namespace {
// Keeps what is written apart from what has been flushed.
class FlushWatch : public std::streambuf {
 public:
  std::string pending, flushed;

 protected:
  int_type overflow(int_type ch) override {
    if (ch != traits_type::eof()) pending += static_cast<char>(ch);
    return ch;
  }
  int sync() override {
    flushed += pending;
    pending.clear();
    return 0;
  }
};

// Gives one line at a time, noting each time whether `watch` held anything
// unflushed when the next line was asked for.
class LineByLine : public std::streambuf {
 public:
  LineByLine(std::vector<std::string> lines, const FlushWatch& watch)
      : lines_(std::move(lines)), watch_(watch) {}
  std::vector<std::string> unflushed;  // the lines that were read with output pending

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (next_ == lines_.size()) return traits_type::eof();
    if (!watch_.pending.empty()) unflushed.push_back(lines_[next_]);
    current_ = lines_[next_++] + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> lines_;
  const FlushWatch& watch_;
  size_t next_ = 0;
  std::string current_;
};
}  // namespace

// A program driving the runner through a pipe sees each line's events
// before it sends the next command.
TEST(Scenario, EachLinesEventsAreFlushedBeforeTheNextLineIsRead) {
  FlushWatch watch;
  std::ostream out(&watch);
  LineByLine lines({"launch", "wait 1", "tap 384 512", "dump", "wait 0.5"}, watch);
  std::istream in(&lines);
  std::ostringstream err;
  ASSERT_EQ(scenario::run_main({}, in, out, err), 0) << err.str();
  EXPECT_TRUE(lines.unflushed.empty()) << ::testing::PrintToString(lines.unflushed);
  EXPECT_NE(watch.flushed.find("\"event\":\"dump\""), std::string::npos);
  EXPECT_TRUE(watch.pending.empty());
}

namespace {
// Gives `text`, then fails as a disk or a pipe can.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("read error"); }

 private:
  std::string text_;
};
}  // namespace

TEST(Scenario, ADirectoryOrAReadErrorIsNoScript) {
  std::istringstream none;
  std::ostringstream out, err;
  EXPECT_EQ(scenario::run_main({SALON_TEST_DIR}, none, out, err), 2);
  EXPECT_NE(err.str().find("is a directory, not a script"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");

  err.str("");
  EXPECT_EQ(scenario::run_main({SALON_TEST_DIR "/no such script"}, none, out, err), 2);
  EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();

  // A read error halfway is not the end of the script.
  FailingBuffer buffer("launch\nwait 1\n");
  std::istream failing(&buffer);
  err.str("");
  EXPECT_EQ(scenario::run_main({}, failing, out, err), 2);
  EXPECT_NE(err.str().find("line 3: cannot read standard input"), std::string::npos) << err.str();
}

// `t` is the game clock, `run_t` the time since the run began.
TEST(Scenario, EventsCarryTheGameClockAndTheRunTime) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  for (const char* line : {"launch", "wait 2", "dump"}) ASSERT_EQ(runner.run_line(line), "") << line;
  const auto lines = lines_of(out.str());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("{\"t\":0,\"run_t\":0,", 0), 0u) << lines.front();
  EXPECT_EQ(lines.back().rfind("{\"t\":2,\"run_t\":2,\"event\":\"dump\"", 0), 0u) << lines.back();
}

// A text the ads layer answers may hold any bytes; the line must stay JSON.
TEST(Scenario, TextsThatAreNotUtf8AreEscaped) {
  struct Case {
    const char* text;
    const char* json;
  };
  const Case cases[] = {
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      {"a\xff", "\"a\\u00ff\""},
      {"\xc3", "\"\\u00c3\""},                                   // cut short at the end
      {"\xe2\x82z", "\"\\u00e2\\u0082z\""},                      // cut short by another byte
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},                        // overlong '/'
      {"\xe0\x80\xaf", "\"\\u00e0\\u0080\\u00af\""},             // overlong '/' in three bytes
      {"\xf0\x80\x80\xaf", "\"\\u00f0\\u0080\\u0080\\u00af\""},  // and in four
      {"\xe0\xa0\x80 \xf0\x90\x80\x80",
       "\"\xe0\xa0\x80 \xf0\x90\x80\x80\""},                     // the shortest that are not
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},             // a surrogate
      {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // beyond U+10FFFF
      {"\xf5\x80\x80\x80", "\"\\u00f5\\u0080\\u0080\\u0080\""},  // leads that would be too
      {"\xf6\x80\x80\x80", "\"\\u00f6\\u0080\\u0080\\u0080\""},
      {"\xf7\xbf\xbf\xbf", "\"\\u00f7\\u00bf\\u00bf\\u00bf\""},
      {"\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},  // U+10FFFF itself
      {"\x80", "\"\\u0080\""},
  };
  for (const Case& c : cases) EXPECT_EQ(scenario::json_string(c.text), c.json) << c.text;
}

// What a resume-all brought back can be read from its event.
TEST(Scenario, AllEffectsSoundEventsListTheIdsTheyChanged) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("launch"), "");
  const int id = engine::audio().play_effect("towel.mp3", true);
  engine::audio().pause_all_effects();
  engine::audio().resume_all_effects();
  const auto lines = lines_of(out.str());
  const std::string ids = "\"ids\":[" + std::to_string(id) + "]";
  EXPECT_TRUE(has_line_with(lines, "\"method\":\"pause_all_effects\"", ids));
  EXPECT_TRUE(has_line_with(lines, "\"method\":\"resume_all_effects\"", ids));
}

// One-shots end as in the window, so a pop-up opened and closed again and
// again pauses and resumes only what plays, and each line stays short.
TEST(Scenario, AllEffectsEventsNameOnlyWhatWasPlaying) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("launch"), "");
  const int loop = engine::audio().play_effect("towel.mp3", true);
  for (int i = 0; i < 1000; ++i) {
    engine::audio().play_effect("button_touch.mp3");  // no file: over at once
    engine::audio().pause_all_effects();
    engine::audio().resume_all_effects();
  }
  const auto lines = lines_of(out.str());
  const std::string only_loop = "\"ids\":[" + std::to_string(loop) + "]}";
  size_t all_effects = 0;
  for (const auto& l : lines) {
    if (l.find("_all_effects\"") == std::string::npos) continue;
    ++all_effects;
    EXPECT_NE(l.find(only_loop), std::string::npos) << l;
  }
  EXPECT_EQ(all_effects, 2000u);
}

// The harness reads the picture table before the runner can watch its log.
TEST(Scenario, WarningsFromTheFirstLoadOfThePictureTableAreShown) {
  TempAssets assets("scenario");
  assets.write("pictures.tsv", "no tabs here\n");
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("launch"), "");
  EXPECT_TRUE(has_line_with(lines_of(out.str()), "\"event\":\"log\"",
                            "pictures.tsv line 1 is not name<TAB>width<TAB>height"));
}

// Every record goes out as an event; none is kept, so a long run stays flat
// (bench_salon_run_memory measures it).
TEST(Scenario, TheRunnerKeepsNoRecordsOfWhatItPrinted) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  for (const char* line : {"launch", "wait 20"}) ASSERT_EQ(runner.run_line(line), "") << line;
  const auto lines = lines_of(out.str());
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"ads\""));
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"sound\""));
  EXPECT_TRUE(dynamic_cast<engine::RecordingAudio&>(engine::Audio::current()).calls().empty());
  EXPECT_TRUE(dynamic_cast<engine::JavaDouble&>(engine::java::backend()).calls().empty());
}

// The loading screen's bar and its percentage label, as a tester reads them.
TEST(Scenario, DumpShowsBarPercentagesAndLabelTexts) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  for (const char* line : {"launch", "wait 8", "dump"}) ASSERT_EQ(runner.run_line(line), "") << line;
  const std::string dump = lines_of(out.str()).back();
  EXPECT_NE(dump.find("\"picture\":\"load_progress_front.png\",\"percent\":100,"), std::string::npos);
  EXPECT_NE(dump.find("\"kind\":\"label\",\"picture\":\"100\",\"text\":\"100\","), std::string::npos);
  // A menu has no play state of its own.
  EXPECT_NE(dump.find("\"class\":\"Loding_Screen_Quenvaro\",\"state\":{},"), std::string::npos);
}

// Each play machinery lists its state under the screen layer, with the
// screen's own counters after it; menus list none.
TEST(Scenario, DumpShowsEachScreensPlayState) {
  struct Case {
    std::unique_ptr<engine::Scene> (*make)();
    const char* state;
  };
  const Case cases[] = {
      {&BathView::createScene, "\"state\":{\"step_no\":"},
      {&BackTreatment::createScene,
       "\"state\":{\"step_no\":0,\"laser_count\":0,\"pimple_count\":0,\"cotton_count\":0,"
       "\"band_aid_count\":0,\"band_aid_off_count\":0,\"big_pimple_count\":0,\"white_cream_count\":0}"},
      {&Hand_Treatment::createScene, "\"state\":{\"step_no\":"},
      {&HandManicure::createScene, ",\"target_index\":0,\"sub_step\":0}"},
      {&HandNailArtView::createScene, ",\"art_stage\":"},
      {&HanddecorationView::createScene, ",\"deco_mode\":"},
      {&Tatoo_Draw_Animal::createScene, ",\"trace_state\":0,\"cut_count\":0,"},
      {&TAtooPartFinalAnimal::createScene, ",\"dot_index\":1,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    std::ostringstream out;
    scenario::Runner runner(out, false);
    ASSERT_EQ(runner.run_line("launch"), "");
    engine::Stage::current().replace_scene(c.make());
    ASSERT_EQ(runner.run_line("wait 0.1"), "");
    ASSERT_EQ(runner.run_line("dump"), "");
    const std::string dump = lines_of(out.str()).back();
    const auto layer = dump.find("{\"kind\":\"layer\"");
    ASSERT_NE(layer, std::string::npos);
    // Under the screen layer itself, before its children.
    const auto state = dump.find(c.state, layer);
    EXPECT_NE(state, std::string::npos) << dump.substr(layer, 400);
    EXPECT_LT(state, dump.find("\"children\"", layer));
  }
}

// The listing reads the live values.
TEST(Scenario, DumpedStateFollowsTheScreen) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("launch"), "");
  engine::Stage::current().replace_scene(TAtooPartFinalAnimal::createScene());
  ASSERT_EQ(runner.run_line("wait 0.1"), "");
  auto* screen = dynamic_cast<FinishingScreen*>(engine::Stage::current().running_scene()->children().front());
  ASSERT_NE(screen, nullptr);
  screen->dot_index = 4;
  screen->box_count = 3;
  ASSERT_EQ(runner.run_line("dump"), "");
  const std::string dump = lines_of(out.str()).back();
  EXPECT_NE(dump.find("\"box_count\":3,\"dot_index\":4,"), std::string::npos);
}
