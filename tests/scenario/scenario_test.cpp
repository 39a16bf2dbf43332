// The scenario runner: what a person replaying a bug would see.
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
#include "host/headless/scenario.h"
#include "tests/support/temp_assets.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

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
      {"launch\nwait 1e12\n", 2, "line 2: wait takes a number of seconds from 0 to 1e+07"},
      {"launch\nwait 10000001\n", 2, "line 2: wait takes"},
      {"launch\nwait 0x10\n", 2, "line 2: wait takes"},
      {"launch\nwait inf\n", 2, "line 2: wait takes"},
      {"launch\nwait nan\n", 2, "line 2: wait takes"},
      {"launch\nwait 1e\n", 2, "line 2: wait takes"},
      // A NUL byte would cut the line short.
      {"launch\nwait 1\0" "2\n"s, 2, "line 2: the line holds a NUL byte"},
      // Counts and codes that do not fit an int, and far-out coordinates.
      {"launch\ndrag 0 0 1 1 2147483648\n", 2, "line 2: drag takes X1 Y1 X2 Y2 N"},
      {"launch\ndrag 0 0 1 1 100001\n", 2, "N from 1 to 100000"},
      {"launch\ndrag 0 0 1e30 1 3\n", 2, "line 2: drag takes"},
      {"launch\nkey 1e20\n", 2, "line 2: key takes an optional key code from 0 to 65535"},
      {"launch\nkey 4.5\n", 2, "line 2: key takes"},
      {"launch\ntap 1e30 0\n", 2, "line 2: tap takes X Y, each within 1e+06"},
      {"launch\ncancel 1\n", 2, "line 2: cancel takes X Y"},
      {"frame 1e9 1024\n", 2, "line 1: frame takes a width and a height from 1 to 16384"},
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
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      {"a\xff", "\"a\\u00ff\""},
      {"\xc3", "\"\\u00c3\""},                      // cut short at the end
      {"\xe2\x82z", "\"\\u00e2\\u0082z\""},         // cut short by another byte
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},           // overlong '/'
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},  // a surrogate
      {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // beyond U+10FFFF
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
