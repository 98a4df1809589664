#pragma once
// The game console: one line of text per command, as game consoles have. Commands come from
// the windowed game, from `--exec FILE` (how integration tests and the autoplay demo drive the
// headless game) and from tests. Each subsystem registers its own commands.
//
//   Console console(out);
//   console.add("frames", "frames N", "advance N frames", [&](const Console::Args& a, std::ostream& o) {
//       runner.advanceFrames(a.integer(1));
//   });
//   console.execute("frames 30");
//   int status = console.runScript("tests/scripts/mission1.txt");   // 0 when every line passed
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
        explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}
        std::size_t size() const { return words_.size(); }
        const std::string& word(std::size_t i) const;  // throws CommandError when missing
        int integer(std::size_t i) const;
        float number(std::size_t i) const;
        bool flag(std::size_t i) const;  // true/false, 1/0, on/off
        bool has(std::size_t i) const { return i < words_.size(); }
        // Words i.. joined by single spaces.
        std::string rest(std::size_t i) const;

    private:
        std::vector<std::string> words_;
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
    // status for the process: 0 when every line ran, 1 otherwise.
    int runScript(const std::string& path);
    int runLines(std::string_view sourceName, std::string_view text);

    static std::vector<std::string> split(std::string_view line);
    std::ostream& out() { return out_; }
    bool stopRequested() const { return stopRequested_; }
    void requestStop() { stopRequested_ = true; }

private:
    struct Command {
        std::string usage;
        std::string help;
        Handler handler;
    };
    std::ostream& out_;
    std::map<std::string, Command, std::less<>> commands_;
    bool stopRequested_ = false;
};

}  // namespace app
