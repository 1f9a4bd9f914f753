#include "InchiFormula.h"

#include <charconv>

namespace {

bool startsInRange(std::string_view text, char first, char last) {
    return !text.empty() && text.front() >= first && text.front() <= last;
}

// Takes the count off the front of the text; 1 when none is written. The digits of a count
// beyond the library's range stay, which makes the formula malformed.
long long takeCount(std::string_view& text) {
    unsigned short count = 1;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), count);
    if (parsed.ec == std::errc()) text.remove_prefix(parsed.ptr - text.data());
    return count;
}

// Adds a formula such as "2C2H4O2.Ca"; false when it is malformed.
bool addFormula(std::string_view formula, ElementCounts& counts) {
    long long copies = takeCount(formula);
    while (!formula.empty()) {
        if (formula.front() == '.') {
            formula.remove_prefix(1);
            copies = takeCount(formula);
            continue;
        }
        if (!startsInRange(formula, 'A', 'Z')) return false;
        std::size_t length = 1;
        while (startsInRange(formula.substr(length), 'a', 'z')) ++length;
        const std::string symbol(formula.substr(0, length));
        formula.remove_prefix(length);
        counts[symbol] += copies * takeCount(formula);
    }
    return true;
}

// The protons that the /p layer adds or removes. The /r layer describes the same compound once
// more, with its metals bonded, and may have a /p layer of its own.
long long protonChange(std::string_view layers) {
    layers = layers.substr(0, layers.find("/r"));
    for (const int sign : {1, -1}) {
        const std::string_view marker = sign > 0 ? "/p+" : "/p-";
        const std::size_t start = layers.find(marker);
        if (start == std::string_view::npos) continue;
        layers.remove_prefix(start + marker.size());
        return sign * takeCount(layers);
    }
    return 0;
}

}  // namespace

ElementCounts statedElementCounts(std::string_view inchi) {
    const std::size_t start = inchi.find('/');
    if (start == std::string_view::npos) return {};
    const std::string_view layers = inchi.substr(start);

    ElementCounts counts;
    const std::string_view formula = layers.substr(1, layers.find('/', 1) - 1);
    // A bare proton, "InChI=1S/p+1", has no formula layer.
    if (formula.substr(0, 1) != "p" && !addFormula(formula, counts)) return {};
    if ((counts["H"] += protonChange(layers)) == 0) counts.erase("H");
    return counts;
}
