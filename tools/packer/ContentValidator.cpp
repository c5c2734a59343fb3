/*
 * Loads the JSON records and model names under a content root into one ContentRecords, then hands
 * the whole set to ContentRules::Check. Failures do not stop the run: each is appended to the
 * caller's error list, and the remaining files are still read. The loads must come before the
 * check, which sees just the records that could be converted. ValidateContent then runs the asset
 * checks into the same list and judges the result by whether the list grew.
 */
#include "tools/packer/ContentValidator.h"

#include "tools/packer/ContentValidatorAssets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Runtime/Data/ContentRules.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeName.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace fs = std::filesystem;
using namespace Runtime::Data;

namespace {

class Validator {
  public:
    Validator(const fs::path& contentDir, std::vector<std::string>& errors)
        : root(contentDir), errors(errors) {}

    void Run() {
        ContentRecords records;
        load(records.Levels, ContentRules::LevelsAddress);
        load(records.Upgrades, ContentRules::UpgradesAddress);
        load(records.Professions, ContentRules::ProfessionsAddress);
        load(records.Enemies, ContentRules::EnemiesAddress);
        load(records.Skills, ContentRules::SkillsAddress);
        load(records.Buffs, ContentRules::BuffsAddress);
        load(records.Events, ContentRules::EventsAddress);
        load(records.Tiers, ContentRules::TiersAddress);
        loadModels(records.Models);
        ContentRules::Check(records, errors);
    }

  private:
    void error(const std::string& file, const std::string& field, const std::string& problem) {
        errors.push_back(file + ": " + field + ": " + problem);
    }

    // Each record with its file relative to the content root.
    template <class T>
    void load(std::vector<Sourced<T>>& records, const std::string& requiredAddress) {
        const std::string kind(Engine::TypeName<T>());
        const fs::path folder = root / "data" / kind;
        std::vector<fs::path> files;
        if (fs::is_directory(folder))
            for (auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    files.push_back(entry.path());
        // Directory iteration has no specified order, so sorting keeps records and errors in the
        // same order on every machine.
        std::sort(files.begin(), files.end());

        bool hasRequired = false;
        for (auto& path : files) {
            // Relative to the root with forward slashes: content/data/Kind/a.json under root
            // content becomes data/Kind/a.json.
            const std::string file = fs::relative(path, root).generic_string();
            // Set before parsing, so a required file that exists but fails to parse is reported
            // for its own error and not also as missing.
            hasRequired = hasRequired || path.stem() == requiredAddress;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            try {
                // A throw here skips both the push and the id check; the loop then goes on with
                // the next file.
                records.push_back({file, Quenda::Toolkit::StorageUtils::FromJsonText<T>(text.str())});
                checkIdPresent<T>(file, text.str());
            } catch (const std::exception& e) {
                errors.push_back(file + ": " + e.what());
            }
        }
        // The game finds each kind's bundle through this one address.
        if (!hasRequired)
            error((fs::path("data") / kind / (requiredAddress + ".json")).generic_string(), "file",
                  "missing; " + kind + " records are loaded by the address " + requiredAddress);
    }

    // The role models are the templates of templates/models, each named by its file.
    void loadModels(std::vector<Sourced<std::string>>& models) {
        const fs::path folder = root / "templates" / "models";
        if (fs::is_directory(folder))
            for (auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    models.push_back({fs::relative(entry.path(), root).generic_string(), entry.path().stem().string()});
        std::sort(models.begin(), models.end(), [](auto& a, auto& b) { return a.Source < b.Source; });
    }

    // A missing id would read as 0 and quietly collide or never be found.
    template <class T>
    void checkIdPresent(const std::string& file, const std::string& text) {
        // Looks at the JSON text again because the converted record cannot tell an absent id from
        // a written 0. The record has already been added by then, so it still takes part in the
        // cross-checks.
        const char* field = ContentRules::IdField(Engine::TypeName<T>());
        if (!nlohmann::ordered_json::parse(text).contains(field))
            error(file, field, "missing; every record needs one");
    }

    fs::path root;
    // Refers to the caller's list, which must outlive this object.
    std::vector<std::string>& errors;
};

}  // namespace

bool ValidateContent(const std::filesystem::path& contentDir, std::vector<std::string>& errors) {
    // The list may already hold entries: with 2 before and 2 after, the result is true.
    const std::size_t before = errors.size();
    Validator(contentDir, errors).Run();
    ValidateAssetsLoad(contentDir, errors);
    return errors.size() == before;
}
