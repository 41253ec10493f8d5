// Printing a validation: one line per map with its par and profile, or one JSON object.
#include "app/ValidateCommand.h"

#include <nlohmann/json.hpp>

#include "app/CatalogueValidator.h"
#include "engine/App/Application.h"

namespace {

using nlohmann::ordered_json;

// Validates either the given map files or the packaged catalogue and prints the result as JSON or
// as text. RunValidate fills one report, passes it to a single printer and then derives the exit
// status from the same report, so the output format does not affect the status. Both printers show
// catalogue findings before the maps. This helper picks the findings of one severity, in their
// original order, so calling it with true and then false splits a list into errors and warnings.
ordered_json FindingsJson(const std::vector<Finding>& findings, bool errors) {
    ordered_json list = ordered_json::array();
    for (const Finding& f : findings) {
        if (f.error == errors) list.push_back({{"code", f.code}, {"message", f.message}});
    }
    return list;
}

// Dividing by 60.0 rather than 60 keeps the fraction: 90 waited frames become 1.5 seconds.
ordered_json ProfileJson(const Board::Difficulty& d) {
    return {{"vehicles", d.vehicles},
            {"freeAtStart", d.freeAtStart},
            {"chainDepth", d.chainDepth},
            {"chainStuck", d.chainStuck},
            {"wrongFirstTaps", d.wrongFirstTaps},
            {"redLightTaps", d.redLightTaps},
            {"pedestrianRoutes", d.pedestrianRoutes},
            {"fireTrap", d.fireTrap},
            {"lifts", d.lifts},
            {"waitedSeconds", d.waitedFrames / 60.0},
            {"slack", d.slack}};
}

void PrintJson(const ValidationReport& report, std::ostream& out) {
    ordered_json root;
    // Counts single error findings, from the catalogue and the maps together. A map with three
    // errors adds 3 here, whereas the text output counts it as one bad map.
    int errors = 0;
    for (const Finding& f : report.catalogue)
        errors += f.error ? 1 : 0;
    root["catalogue"] = {{"errors", FindingsJson(report.catalogue, true)},
                         {"warnings", FindingsJson(report.catalogue, false)}};
    root["maps"] = ordered_json::array();
    for (const MapReport& m : report.maps) {
        ordered_json map{{"map", m.name},
                         {"ok", !m.HasErrors()},
                         {"budget", m.budget},
                         {"errors", FindingsJson(m.findings, true)},
                         {"warnings", FindingsJson(m.findings, false)}};
        // Without a solve result these keys are left out altogether, not written as null, so a
        // reader must test for them.
        if (m.solve) {
            map["verdict"] = Board::VerdictName(m.solve->verdict);
            map["withinBudget"] = m.solve->withinBudget;
            map["par"] = m.solve->par;
            map["taps"] = m.solve->taps;
            map["nodes"] = m.solve->nodes;
            map["profile"] = ProfileJson(m.solve->profile);
        }
        for (const Finding& f : m.findings)
            errors += f.error ? 1 : 0;
        // The map object is moved from, so this has to stay its last use in the loop.
        root["maps"].push_back(std::move(map));
    }
    root["errors"] = errors;
    root["ok"] = errors == 0;
    out << root.dump(2) << "\n";
}

void PrintFindings(const std::vector<Finding>& findings, std::ostream& out) {
    for (const Finding& f : findings)
        out << "  " << (f.error ? "error" : "warning") << " [" << f.code << "] " << f.message
            << "\n";
}

void PrintText(const ValidationReport& report, std::ostream& out) {
    // Counts maps with errors, not findings, and catalogue errors do not enter it.
    int bad = 0;
    if (!report.catalogue.empty()) {
        out << "catalogue:\n";
        PrintFindings(report.catalogue, out);
    }
    for (const MapReport& m : report.maps) {
        bad += m.HasErrors() ? 1 : 0;
        out << (m.HasErrors() ? "FAIL " : "ok   ") << m.name;
        // A solve with a negative par prints only the map's name and its findings.
        if (m.solve && m.solve->par >= 0) {
            const Board::Difficulty& d = m.solve->profile;
            out << ": par " << m.solve->par;
            // A negative budget drops the second number: par 12 with budget 15 prints "par 12 of
            // 15", and with budget -1 just "par 12".
            if (m.budget >= 0) out << " of " << m.budget;
            out << ", " << d.vehicles << " vehicles, " << d.freeAtStart << " free, chain depth "
                << d.chainDepth << ", " << d.wrongFirstTaps << " wrong first taps";
            // The remaining features are mentioned only when present, which keeps plain maps to a
            // short line.
            if (d.redLightTaps) out << ", " << d.redLightTaps << " red-light taps";
            if (d.pedestrianRoutes) out << ", " << d.pedestrianRoutes << " past pedestrians";
            if (d.lifts) out << ", " << d.lifts << " lifts";
            if (d.fireTrap) out << ", the fire";
        }
        out << "\n";
        PrintFindings(m.findings, out);
    }
    out << report.maps.size() << " maps, " << bad << " with errors"
        << (report.HasErrors() ? "" : ": all good") << "\n";
}

}  // namespace

int RunValidate(const std::vector<std::string>& files, bool json, std::ostream& out,
                std::ostream& err) {
    const std::filesystem::path assets = Engine::Application::AssetsPath();
    ValidationReport report;
    if (files.empty()) {
        report = ValidateCatalogue(assets);
    } else {
        // Only the maps are filled here; the catalogue list stays empty, so the text output omits
        // its heading.
        report.maps = ValidateMaps(FileJobs(files, assets));
    }
    if (json) {
        PrintJson(report, out);
    } else {
        PrintText(report, out);
    }
    if (report.HasErrors()) {
        // The notice goes to the error stream, which leaves the JSON on the other stream
        // parseable.
        err << "unjam validate: errors found\n";
        return 1;
    }
    return 0;
}
