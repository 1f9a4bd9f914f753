/*
 * Turns the configuration text into typed values in SettingInfo. ReadConfigureFile drives the
 * rest: it opens the file named in the settings, sends its lines through ParseConfigureInfo and
 * ParseLine, then checks the settings and loads the grammar files. Those last two steps wait for
 * the end of the file because the keys may come in any order. The members path, lineNumber and
 * currentKey are updated along the way, so that a malformed number can be reported with its place.
 * A plain setting or window list that the file leaves out keeps the value it had before.
 */
#include "ParseConfigure.h"

#include <cmath>
#include <type_traits>

#include "FatalError.h"
#include "ReadGrammar.h"
#include "SettingInfo.h"
#include "TextInput.h"

namespace {

// Has to be in lower case, because section names are lower-cased before the comparison; the same
// holds for the key prefixes below.
const char* const identificationSection = "[metabolite_identification]";
const std::string grammarKeyPrefix = "graph_grammar_";
const std::string grammarPathPrefix = "graph_grammar_path{";
const std::string grammarWeightPrefix = "graph_grammar_weight{";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Needs a non-empty line, since front() and back() are undefined on an empty string;
// ParseConfigureInfo drops empty lines first.
bool isSectionHeader(const std::string& line) { return line.front() == '[' && line.back() == ']'; }

// The text between the prefix, which ends with the opening brace, and the key's last
// character, which stands for the closing brace and is not checked.
std::string grammarName(const std::string& key, const std::string& prefix) {
    // For "graph_grammar_path{rings}" the prefix has 19 characters and the key 25, so 25 - 19 - 1
    // = 5 characters from position 19 give "rings". A key that stops at the brace has no name, and
    // the early return keeps the unsigned subtraction from wrapping around.
    if (key.size() <= prefix.size()) return std::string();
    return key.substr(prefix.size(), key.size() - prefix.size() - 1);
}

}  // namespace

void ParseConfigure::ReadConfigureFile(SettingInfo* settings) {
    // Grammar entries are gathered key by key, so those of an earlier read have to go first.
    settings->graphGrammarPaths.clear();
    settings->graphGrammarWeights.clear();
    path = settings->configureFilePath;

    std::ifstream file(path);
    if (!file.is_open()) TextInput::cannotOpenInput(path);
    ParseConfigureInfo(settings, file);
    // A path that opens but cannot be read (a directory, say) would otherwise look like an
    // empty configuration.
    if (file.bad()) fatalError("cannot read file " + path);
    file.close();

    // The check also reads internalMode, which comes from the command line, so the arguments must
    // be applied before this method runs.
    CheckSettings(settings);
    if (settings->graphGrammar) ProcessGraphGrammar(settings);
}

void ParseConfigure::ParseConfigureInfo(SettingInfo* settings, std::ifstream& file) {
    std::string section;
    std::string line;
    lineNumber = 0;
    while (std::getline(file, line)) {
        // Counting comes before empty lines are skipped, so messages give the line's position in
        // the file itself.
        if (++lineNumber == 1) dropByteOrderMark(line);
        stripComment(line);
        if (line.empty()) continue;
        if (isSectionHeader(line)) {
            section = TextInput::lowerCased(line);
            continue;
        }
        // Splitting at the first equals sign lets a value hold more of them: "a = b=c" gives key
        // "a" and value "b=c" once trimmed. A line without one is reported and skipped, whatever
        // its section.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            warning("wrong format, can't find = : " + line);
            continue;
        }
        ParseLine(settings, line.substr(0, equals), line.substr(equals + 1), section);
    }
}

void ParseConfigure::ParseLine(SettingInfo* settings, std::string key, std::string value,
                               const std::string& section) {
    trimWhiteSpace(key);
    trimWhiteSpace(value);
    key = TextInput::lowerCased(key);
    // Lines of other sections, and those before the first header, stop here before their value is
    // converted, so a malformed number there ends nothing.
    if (section != identificationSection) return;

    // NumSequenceParse builds its own place from this member, so it must be set before the
    // branches below.
    currentKey = key;
    const TextInput::FieldPlace place{path, lineNumber, currentKey};
    SettingInfo& s = *settings;
    if (key == "metabolite_database") {
        s.metaboliteDatabase = value;
    } else if (key == "default_polarity") {
        // Any text other than "positive" selects negative polarity.
        s.defaultPolarityPositive = TextInput::lowerCased(value) == "positive";
    } else if (key == "default_charge_state") {
        s.defaultChargeState = TextInput::intField(value, place);
    } else if (key == "parent_mass_windows") {
        s.parentMassWindows = NumSequenceParse<int>(value, ",");
    } else if (key == "positive_ion_fragment_mass_windows") {
        s.positiveIonFragmentMassWindows = NumSequenceParse<int>(value, ",");
    } else if (key == "negative_ion_fragment_mass_windows") {
        s.negativeIonFragmentMassWindows = NumSequenceParse<int>(value, ",");
    } else if (key == "mass_tolerance_parent_ion") {
        s.massToleranceParentIon = TextInput::realField(value, place);
    } else if (key == "mass_tolerance_fragment_ions") {
        s.massToleranceFragmentIons = TextInput::realField(value, place);
    } else if (key == "break_rings") {
        s.breakRings = TextInput::lowerCased(value) == "true";
    } else if (key == "fragmentation_depth") {
        s.fragmentationDepth = TextInput::intField(value, place);
        // Both bounds are allowed: 1 and 5 pass, 0 and 6 end the run.
        if (s.fragmentationDepth < 1 || s.fragmentationDepth > 5)
            fatalError("Fragmentation_Depth should be between 1 and 5");
    } else if (key == "number_of_processes") {
        s.numberOfProcesses = TextInput::intField(value, place);
    } else if (key == "number_of_spectra_processed_together") {
        s.numberOfSpectraProcessedTogether = TextInput::intField(value, place);
    } else if (key == "hightest_output_rank") {
        s.highestOutputRank = TextInput::intField(value, place);
    } else if (key == "graph_grammar") {
        s.graphGrammar = TextInput::lowerCased(value) == "true";
    } else if (startsWith(key, grammarKeyPrefix)) {
        ParseGraphGrammarInfo(settings, key, value);
    }
}

void ParseConfigure::ParseGraphGrammarInfo(SettingInfo* settings, const std::string& key,
                                           const std::string& value) {
    // The key arrives in lower case, and so does the grammar name cut from it; that name is what
    // later pairs a path with its weight.
    if (startsWith(key, grammarPathPrefix)) {
        settings->graphGrammarPaths[grammarName(key, grammarPathPrefix)] = value;
    } else if (startsWith(key, grammarWeightPrefix)) {
        const TextInput::FieldPlace place{path, lineNumber, key};
        settings->graphGrammarWeights[grammarName(key, grammarWeightPrefix)] =
            TextInput::realField(value, place);
    }
}

template <typename T>
std::vector<T> ParseConfigure::NumSequenceParse(const std::string& text,
                                                const std::string& separators) {
    static_assert(std::is_same<T, int>::value || std::is_same<T, double>::value,
                  "NumSequenceParse reads int or double pieces");
    const TextInput::FieldPlace place{path, lineNumber, currentKey};
    std::vector<T> numbers;
    std::size_t start = 0;
    // The text "0, 1," gives 0 and 1; its blank last piece is skipped, and empty text gives an
    // empty vector. After the last piece end equals text.size(), so start moves past it and the
    // loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = TextInput::trimmed(text.substr(start, end - start));
        if (!piece.empty()) {
            if constexpr (std::is_same<T, int>::value) {
                numbers.push_back(TextInput::intField(piece, place));
            } else {
                numbers.push_back(TextInput::realField(piece, place));
            }
        }
        start = end + 1;
    }
    return numbers;
}

// The template body is in this source file, so other translation units can link only to an
// instantiation made here.
template std::vector<int> ParseConfigure::NumSequenceParse<int>(const std::string&,
                                                                const std::string&);

void ParseConfigure::CheckSettings(const SettingInfo* settings) const {
    // The internal spectra format turns each precursor into a neutral mass by dividing by
    // the charge.
    if (settings->internalMode && settings->defaultChargeState == 0)
        fatalError(path + ": default_charge_state must not be 0 in internal mode");
}

// Loads the pattern grammars, their focus copies and weights, in grammar-name order.
void ParseConfigure::ProcessGraphGrammar(SettingInfo* settings) {
    // The three lists run in parallel: an index stands for the same grammar in each, so an entry
    // must be added to all of them together.
    settings->patternGrammars.clear();
    settings->focusGrammars.clear();
    settings->grammarWeights.clear();
    const ReadGrammar reader;
    for (const auto& [name, grammarPath] : settings->graphGrammarPaths) {
        GraphGrammar* pattern = settings->patternGrammars.emplace_back(new GraphGrammar());
        reader.ParseGrammarFile(grammarPath, *pattern);
        // Copied after parsing, so that the copy starts from the loaded grammar; AddAnnotation is
        // then called on the copy only.
        GraphGrammar* focus = settings->focusGrammars.emplace_back(new GraphGrammar(*pattern));
        focus->AddAnnotation(SettingInfo::focusAnnotation);

        // The loop follows the paths: a path without a weight of the same name ends the run, while
        // a weight without a path is not looked up.
        const auto weight = settings->graphGrammarWeights.find(name);
        if (weight == settings->graphGrammarWeights.end())
            fatalError("cannot find grammar " + name);
        // "nan" passes as a real number, but would lose every comparison and weigh the bond -10.
        if (std::isnan(weight->second)) {
            fatalError(path + ": the weight of grammar " + name + " is not a number");
        }
        settings->grammarWeights.push_back(weight->second);
    }
}
