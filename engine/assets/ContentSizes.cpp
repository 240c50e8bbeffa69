#include "engine/assets/ContentSizes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace zb {

namespace {

struct Entry {
    uintmax_t bytes = 0;
    int64_t first = 0;   // width, or samples
    int64_t second = 0;  // height, or rate
};

struct Table {
    std::string root;
    bool read = false;
    std::string text;
    // The lines of the text that are not comments, sorted by their paths byte for byte (as the content
    // builder writes them): a line is read only when its path is asked for.
    std::vector<std::string_view> lines;
};

Table& TheTable() {
    static Table table;
    return table;
}

std::string_view PathOf(std::string_view line) { return line.substr(0, line.find('\t')); }

template <typename T>
bool Number(std::string_view field, T& value) {
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

// The numbers of one line (path, bytes, two numbers, tab-separated); false for a broken line.
bool ParseLine(std::string_view line, Entry& entry) {
    std::string_view fields[4];
    for (int i = 0; i < 4; ++i) {
        size_t tab = line.find('\t');
        if ((tab == std::string_view::npos) != (i == 3)) {
            return false;
        }
        fields[i] = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    return Number(fields[1], entry.bytes) && Number(fields[2], entry.first) && Number(fields[3], entry.second) &&
           entry.first >= 0 && entry.second > 0;
}

void Read(Table& table) {
    table.read = true;
    table.text.clear();
    table.lines.clear();
    std::FILE* in = std::fopen((table.root + "/Sizes.tsv").c_str(), "rb");
    if (in == nullptr) {
        return;  // a content folder without the table: every file is measured itself
    }
    char chunk[16384];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
        table.text.append(chunk, got);
    }
    std::fclose(in);
    std::string_view rest = table.text;
    bool sorted = true;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        sorted = sorted && (table.lines.empty() || PathOf(table.lines.back()) < PathOf(line));
        table.lines.push_back(line);
    }
    if (!sorted) {
        std::sort(table.lines.begin(), table.lines.end(),
                  [](std::string_view a, std::string_view b) { return PathOf(a) < PathOf(b); });
    }
}

bool Find(const std::string& file, uintmax_t bytes, Entry& entry) {
    Table& table = TheTable();
    if (!table.read) {
        Read(table);
    }
    auto found = std::lower_bound(table.lines.begin(), table.lines.end(), std::string_view(file),
                                  [](std::string_view line, std::string_view wanted) { return PathOf(line) < wanted; });
    return found != table.lines.end() && PathOf(*found) == file && ParseLine(*found, entry) && entry.bytes == bytes;
}

} // namespace

void ContentSizes::SetRoot(const std::string& root) {
    Table& table = TheTable();
    table.root = root;
    table.read = false;
    table.lines.clear();
    table.text.clear();
}

bool ContentSizes::PictureSize(const std::string& file, uintmax_t bytes, int& width, int& height) {
    Entry entry;
    constexpr int64_t largest = 1 << 30;
    if (!Find(file, bytes, entry) || entry.first <= 0 || entry.first > largest || entry.second > largest) {
        return false;
    }
    width = static_cast<int>(entry.first);
    height = static_cast<int>(entry.second);
    return true;
}

bool ContentSizes::SoundSeconds(const std::string& file, uintmax_t bytes, double& seconds) {
    Entry entry;
    if (!Find(file, bytes, entry)) {
        return false;
    }
    // The sum the game's own reading of the pages makes (SoundFileLength::OggPageSeconds).
    seconds = static_cast<double>(entry.first) / static_cast<double>(entry.second);
    return true;
}

} // namespace zb
