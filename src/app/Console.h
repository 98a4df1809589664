#pragma once
// The game console: one line of text per command, as game consoles have. Commands come from
// the windowed game, from `--exec FILE` (how integration tests and the autoplay demo drive the
// headless game) and from tests. Each subsystem registers its own commands.
//
//   Console console(out);
//   console.add("frames", "frames N", "advance N frames", [&](const Console::Args& a, std::ostream& o) {
//       runner.advanceFrames(a.integer(1, 0, HeadlessRunner::kMaxFrames));
//   });
//   console.execute("frames 30");
//   int status = console.runScript("tests/scripts/mission1.txt");   // 0 when every line passed
//
// Every number a command reads comes with its range (Args::integer, Args::number), and words
// beyond the command's usage are an error before it runs: `fire -5`, `wait nan` and `wait 1 2`
// stop a script. The usage is the grammar: its longest form ("pref set KIND KEY VALUE") says how
// many words a command takes, and a last word ending in "..." ("echo TEXT...") takes the rest. A
// word the command did not read is an error too, once it ran (`pref has KEY extra`).
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A command failed: wrong arguments, unknown object, failed expectation.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Console {
public:
    // The words of one command line; word 0 is the command. Quoted words keep their spaces.
    class Args {
    public:
        explicit Args(std::vector<std::string> words) : words_(std::move(words)), read_(words_.size(), false) {}
        std::size_t size() const { return words_.size(); }
        const std::string& word(std::size_t i) const;  // throws CommandError when missing
        // A word that names something (an object, a key, a file): not empty.
        const std::string& name(std::size_t i) const;
        // Whole or finite numbers within [min, max]; throws CommandError saying what is wrong.
        int integer(std::size_t i, int min, int max) const;
        float number(std::size_t i, float min, float max) const;
        bool flag(std::size_t i) const;  // true/false, 1/0, on/off
        bool has(std::size_t i) const { return i < words_.size(); }
        // Words i.. joined by single spaces.
        std::string rest(std::size_t i) const;
        // The first word no accessor read, if any.
        const std::string* unread() const;

    private:
        std::vector<std::string> words_;
        mutable std::vector<bool> read_;
    };
    using Handler = std::function<void(const Args&, std::ostream&)>;

    explicit Console(std::ostream& out);

    void add(std::string name, std::string usage, std::string help, Handler handler);
    bool has(std::string_view name) const { return commands_.find(name) != commands_.end(); }

    // Runs one line. Blank lines and lines starting with '#' do nothing. Throws CommandError.
    void execute(std::string_view line);
    // The same, with what the command prints going to `out` (the window's console line).
    void execute(std::string_view line, std::ostream& out);
    // Runs a script; the first failing line is reported as FILE:LINE: message. Returns the exit
    // status for the process: 0 when every line ran, 1 otherwise. Only a regular file of at most
    // kMaxScriptBytes is read (a pipe or a device would hold the game forever); `exec` nests
    // scripts at most kMaxExecDepth deep.
    int runScript(const std::string& path);
    int runLines(std::string_view sourceName, std::string_view text);

    static constexpr std::size_t kMaxScriptBytes = 4 << 20;
    static constexpr int kMaxExecDepth = 16;

    static std::vector<std::string> split(std::string_view line);
    std::ostream& out() { return out_; }
    bool stopRequested() const { return stopRequested_; }
    void requestStop() { stopRequested_ = true; }

private:
    struct Command {
        std::string usage;
        std::string help;
        Handler handler;
        std::size_t maxArgs;  // words after the command's name
    };
    static std::size_t maxArgsOf(std::string_view name, std::string_view usage);
    std::ostream& out_;
    std::map<std::string, Command, std::less<>> commands_;
    bool stopRequested_ = false;
    int execDepth_ = 0;
};

}  // namespace app
