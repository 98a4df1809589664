/*
 * Turns text lines into calls of registered handlers. A script is read whole, cut into lines by
 * runLines, and each line goes through execute, which splits it, finds the command, limits the
 * argument count and runs the handler. Args records which words the handler read, so execute can
 * reject leftovers afterwards. Errors travel as exceptions up to runLines, which prints the place
 * and turns them into a status; `exec` turns a nested script's status back into an exception.
 */
#include "app/Console.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "app/NumberParser.h"

namespace app {

const std::string& Console::Args::word(std::size_t i) const {
    if (i >= words_.size()) throw CommandError("missing argument " + std::to_string(i));
    // Marks the word as used even in a const Args; unread relies on it.
    read_[i] = true;
    return words_[i];
}

const std::string& Console::Args::name(std::size_t i) const {
    const std::string& w = word(i);
    if (w.empty()) throw CommandError("argument " + std::to_string(i) + " is empty");
    return w;
}

int Console::Args::integer(std::size_t i, int min, int max) const {
    try {
        // A missing word raises CommandError, which is no invalid_argument and so passes this
        // catch unchanged. Range and format errors are converted so that execute can add the usage
        // to them.
        return NumberParser::whole(word(i), min, max);
    } catch (const std::invalid_argument& e) {
        throw CommandError(e.what());
    }
}

float Console::Args::number(std::size_t i, float min, float max) const {
    try {
        return NumberParser::real(word(i), min, max);
    } catch (const std::invalid_argument& e) {
        throw CommandError(e.what());
    }
}

bool Console::Args::flag(std::size_t i) const {
    const std::string& w = word(i);
    if (w == "true" || w == "1" || w == "on") return true;
    if (w == "false" || w == "0" || w == "off") return false;
    throw CommandError("'" + w + "' is not true or false");
}

// Unlike word, this accepts an index past the end and returns an empty string, so a bare `echo`
// prints a blank line.
std::string Console::Args::rest(std::size_t i) const {
    std::string out;
    for (std::size_t k = i; k < words_.size(); ++k) {
        if (k > i) out += ' ';
        out += words_[k];
        read_[k] = true;
    }
    return out;
}

const std::string* Console::Args::unread() const {
    // Starts at 1 because word 0 is the command's name, which handlers have no need to read.
    for (std::size_t i = 1; i < words_.size(); ++i)
        if (!read_[i]) return &words_[i];
    return nullptr;
}

Console::Console(std::ostream& out) : out_(out) {
    add("help", "help", "list the commands", [this](const Args&, std::ostream& o) {
        for (const auto& [name, command] : commands_) o << command.usage << "  -- " << command.help << "\n";
    });
    add("echo", "echo TEXT...", "print a line", [](const Args& a, std::ostream& o) { o << a.rest(1) << "\n"; });
    // Only sets the flag. The running line finishes, then runLines stops before the next one and
    // returns 0, so every enclosing script ends without an error too.
    add("quit", "quit", "stop the script and the game", [this](const Args&, std::ostream&) { stopRequested_ = true; });
    add("exec", "exec FILE", "run the commands of another script", [this](const Args& a, std::ostream&) {
        const std::string& path = a.name(1);
        if (execDepth_ >= kMaxExecDepth)
            throw CommandError("scripts nest more than " + std::to_string(kMaxExecDepth) + " deep (exec inside exec)");
        ++execDepth_;
        const int status = runScript(path);
        // Reached after a failed script as well, since runScript reports failure by its status.
        // The inner script has printed its own error by then; throwing makes the outer one stop
        // and report its `exec` line.
        --execDepth_;
        if (status != 0) throw CommandError("the script " + path + " failed");
    });
}

// Counts the words of the longest form, leaving out the command's name. For `pref`, "get KEY |
// pref set KIND KEY VALUE" gives 2 for the first form and 4 for the second, so the result is 4.
std::size_t Console::maxArgsOf(std::string_view name, std::string_view usage) {
    // Forms are separated by a lone '|'; a form may repeat the command's name.
    std::size_t most = 0;
    std::size_t inForm = 0;
    bool first = true;
    for (const std::string& word : split(usage)) {
        if (word == "|") {
            inForm = 0;
            first = true;
            continue;
        }
        const bool repeatsName = first && word == name;
        first = false;
        if (repeatsName) continue;
        // The largest size_t serves as no limit, as no argument count can exceed it.
        if (word.ends_with("...")) return std::numeric_limits<std::size_t>::max();
        most = std::max(most, ++inForm);
    }
    return most;
}

void Console::add(std::string name, std::string usage, std::string help, Handler handler) {
    // Must be computed before the next line moves the name and usage away. Adding a name again
    // replaces the earlier command.
    const std::size_t maxArgs = maxArgsOf(name, usage);
    commands_[std::move(name)] = Command{std::move(usage), std::move(help), std::move(handler), maxArgs};
}

// Splits at spaces, tabs and carriage returns, so scripts with CRLF line ends work. `say "a b" c`
// gives three words, and "" gives an empty one. A quote opens a quoted word only at the word's
// start; a backslash escapes the next character only inside quotes.
std::vector<std::string> Console::split(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i++];
            }
            if (i >= line.size()) throw CommandError("unterminated quote");
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

void Console::execute(std::string_view line) {
    execute(line, out_);
}

void Console::execute(std::string_view line, std::ostream& out) {
    std::vector<std::string> words = split(line);
    // An empty quoted first word is fine here: index 0 of an empty string reads as the null
    // character, and the lookup then fails as an unknown command.
    if (words.empty() || words[0][0] == '#') return;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) throw CommandError("unknown command '" + words[0] + "' (try 'help')");
    const Args args(std::move(words));
    try {
        // `quit now` has one argument against a limit of 0, so word 1 is named in the error before
        // the handler can run.
        if (args.size() - 1 > it->second.maxArgs)
            throw CommandError("unexpected argument '" + args.word(it->second.maxArgs + 1) + "'");
        it->second.handler(args, out);
        // Checked after the command ran: what it reads can depend on its first words.
        if (const std::string* extra = args.unread()) throw CommandError("unexpected argument '" + *extra + "'");
    } catch (const CommandError& e) {
        throw CommandError(std::string(e.what()) + " (usage: " + it->second.usage + ")");
    }
}

int Console::runLines(std::string_view sourceName, std::string_view text) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size() && !stopRequested_) {
        // The last line may lack a newline, in which case it ends at the text's end. After a final
        // newline one more empty line is run, which does nothing.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        const std::string_view line = text.substr(start, end - start);
        try {
            execute(line);
        } catch (const std::exception& e) {
            out_ << sourceName << ":" << lineNumber << ": error: " << e.what() << "\n";
            out_.flush();
            return 1;
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    out_.flush();
    return 0;
}

namespace {

// The whole text of a regular file of at most `limit` bytes. Opened without blocking, so a pipe
// with no writer is refused rather than waited for.
std::string readScript(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("cannot read the script: ") + std::strerror(errno));
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Checks the opened descriptor and not the path, so the file tested is the same one that is
    // read.
    if (::fstat(fd, &info) != 0)
        throw std::runtime_error(std::string("cannot read the script: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw std::runtime_error("the script is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        throw std::runtime_error("the script is larger than " + std::to_string(limit >> 20) + " MiB");
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // One read may return fewer bytes than asked for or be interrupted by a signal, so it repeats
    // until the size found above is filled. Bytes appended to the file meanwhile are ignored.
    while (done < text.size()) {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error(std::string("cannot read the script: ") + std::strerror(errno));
        if (got == 0) break;  // it shrank while being read
        done += static_cast<std::size_t>(got);
    }
    text.resize(done);
    return text;
}

}  // namespace

int Console::runScript(const std::string& path) {
    std::string text;
    try {
        text = readScript(path, kMaxScriptBytes);
    } catch (const std::runtime_error& e) {
        out_ << path << ": error: " << e.what() << "\n";
        out_.flush();
        return 1;
    }
    return runLines(path, text);
}

}  // namespace app
