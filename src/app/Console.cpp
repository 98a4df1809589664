#include "app/Console.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace app {

const std::string& Console::Args::word(std::size_t i) const {
    if (i >= words_.size()) throw CommandError("missing argument " + std::to_string(i));
    return words_[i];
}

int Console::Args::integer(std::size_t i) const {
    const std::string& w = word(i);
    int value = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (ec != std::errc{} || end != w.data() + w.size()) throw CommandError("'" + w + "' is not a whole number");
    return value;
}

float Console::Args::number(std::size_t i) const {
    const std::string& w = word(i);
    try {
        std::size_t used = 0;
        const float value = std::stof(w, &used);
        if (used == w.size()) return value;
    } catch (const std::exception&) {
    }
    throw CommandError("'" + w + "' is not a number");
}

bool Console::Args::flag(std::size_t i) const {
    const std::string& w = word(i);
    if (w == "true" || w == "1" || w == "on") return true;
    if (w == "false" || w == "0" || w == "off") return false;
    throw CommandError("'" + w + "' is not true or false");
}

std::string Console::Args::rest(std::size_t i) const {
    std::string out;
    for (std::size_t k = i; k < words_.size(); ++k) {
        if (k > i) out += ' ';
        out += words_[k];
    }
    return out;
}

Console::Console(std::ostream& out) : out_(out) {
    add("help", "help", "list the commands", [this](const Args&, std::ostream& o) {
        for (const auto& [name, command] : commands_) o << command.usage << "  -- " << command.help << "\n";
    });
    add("echo", "echo TEXT", "print a line", [](const Args& a, std::ostream& o) { o << a.rest(1) << "\n"; });
    add("quit", "quit", "stop the script and the game", [this](const Args&, std::ostream&) { stopRequested_ = true; });
    add("exec", "exec FILE", "run the commands of another script", [this](const Args& a, std::ostream&) {
        if (runScript(a.word(1)) != 0) throw CommandError("the script " + a.word(1) + " failed");
    });
}

void Console::add(std::string name, std::string usage, std::string help, Handler handler) {
    commands_[std::move(name)] = Command{std::move(usage), std::move(help), std::move(handler)};
}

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

void Console::execute(std::string_view line) { execute(line, out_); }

void Console::execute(std::string_view line, std::ostream& out) {
    std::vector<std::string> words = split(line);
    if (words.empty() || words[0][0] == '#') return;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) throw CommandError("unknown command '" + words[0] + "' (try 'help')");
    const Args args(std::move(words));
    try {
        it->second.handler(args, out);
    } catch (const CommandError& e) {
        throw CommandError(std::string(e.what()) + " (usage: " + it->second.usage + ")");
    }
}

int Console::runLines(std::string_view sourceName, std::string_view text) {
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size() && !stopRequested_) {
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

int Console::runScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        out_ << path << ": error: cannot read the script\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return runLines(path, buffer.str());
}

}  // namespace app
