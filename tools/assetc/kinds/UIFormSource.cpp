// Source kind "uiform": the form layouts.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/UIFormWriter.h"

namespace assetc {

// Collects animation names, a list of named number records and the form layouts into one writer,
// and builds the bytes when no problem was found. The first two lists are optional, while "forms"
// is required. Each form is handled in two passes: the first reads its elements and gathers their
// names, the second checks that every parent fits those names. The second pass has to wait for the
// whole form because an element may come before its parent.
bool compileUIForm(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::UIFormWriter w;
    r.optional(doc, "animations", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            std::string name;
            if (r.text(v[i], name, at(where, i))) w.aniFiles.push_back(std::move(name));
        }
    });
    r.optional(doc, "names", "", [&](const Value& v, const std::string& where) {
        if (!r.array(v, where)) return;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            const std::string nw = at(where, i);
            // The record is added whether or not its members are valid; a missing "values" leaves
            // its list as created.
            datawriter::UIFormWriter::NameListRecord record;
            if (const Value* name = r.member(v[i], "name", nw)) r.text(*name, record.name, nw + ".name");
            r.optional(v[i], "values", nw, [&](const Value& vv, const std::string& vw) {
                if (!r.array(vv, vw)) return;
                for (rapidjson::SizeType k = 0; k < vv.Size(); ++k) {
                    int x = 0;
                    if (r.integer(vv[k], kInt16Min, kInt16Max, x, at(vw, k)))
                        record.values.push_back(static_cast<int16_t>(x));
                }
            });
            w.nameList.push_back(std::move(record));
        }
    });
    const Value* forms = r.member(doc, "forms", "");
    if (!forms || !r.array(*forms, "forms")) return false;
    for (rapidjson::SizeType f = 0; f < forms->Size(); ++f) {
        const std::string fw = at("forms", f);
        datawriter::UIFormWriter::Form form;
        const Value* name = r.member((*forms)[f], "name", fw);
        const Value* elements = r.member((*forms)[f], "elements", fw);
        if (!name || !r.text(*name, form.name, fw + ".name") || !elements || !r.array(*elements, fw + ".elements"))
            continue;
        // Both sets belong to one form, so the same element name may be used again in another
        // form.
        std::set<std::string> names;
        std::set<size_t> detached;
        for (rapidjson::SizeType e = 0; e < elements->Size(); ++e) {
            const std::string ew = at(fw + ".elements", e);
            const Value& ev = (*elements)[e];
            datawriter::UIFormWriter::Element element;
            if (const Value* n = r.member(ev, "name", ew)) r.text(*n, element.name, ew + ".name");
            r.optional(ev, "parent", ew, [&](const Value& pv, const std::string& pw) { r.text(pv, element.parent, pw); });
            // An element whose parent is not in the form on purpose (it is
            // read, never built).
            bool isDetached = false;
            boolMember(r, ev, "detached", ew, isDetached);
            // Kept by position and not by name, since names may repeat within a form. The second
            // pass looks it up with the same position.
            if (isDetached) detached.insert(e);
            // The first element stands for the form and carries its name.
            if (e == 0 && element.name != form.name) r.fail(ew, "the first element carries the form's name");
            // The first element's name is left out of the set, so a parent that repeats the form's
            // name is not found unless a later element also carries that name. An empty parent is
            // accepted.
            if (e > 0) names.insert(element.name);
            if (const Value* values = r.member(ev, "values", ew)) {
                // The limit of 25 keeps the writes to element.values[k] within the layout's
                // places.
                if (r.array(*values, ew + ".values", 25)) {
                    for (rapidjson::SizeType k = 0; k < values->Size(); ++k) {
                        int x = 0;
                        if (r.integer((*values)[k], kInt16Min, kInt16Max, x, at(ew + ".values", k)))
                            element.values[k] = static_cast<int16_t>(x);
                    }
                    // The first value is the element's kind and sets the length: kind 3 has 25
                    // values, the others 22. An element that starts with 3 and has 22 values is
                    // refused, and so is one that starts with 1 and has 25.
                    const size_t wanted = element.values[0] == 3 ? 25 : 22;
                    if (values->Size() != wanted)
                        r.fail(ew + ".values", "an element of kind " + std::to_string(element.values[0]) + " has " +
                                                   std::to_string(wanted) + " layout values");
                }
            }
            // Each pass of the loop adds exactly one element, even after a problem, so positions
            // here equal those in the document. The detached set and the messages below rely on
            // that.
            form.elements.push_back(std::move(element));
        }
        // An element under a parent the form lacks would never be built.
        for (size_t e = 1; e < form.elements.size(); ++e) {
            const std::string& parent = form.elements[e].parent;
            // For a detached element the rule is turned round: it must name a parent, and that
            // parent must be absent. This catches a flag left on after the parent was added to the
            // form.
            if (detached.count(e)) {
                if (parent.empty() || names.count(parent))
                    r.fail(at(fw + ".elements", e), "a detached element names a parent the form lacks");
                continue;
            }
            if (!parent.empty() && !names.count(parent))
                r.fail(at(fw + ".elements", e), "parent \"" + parent + "\" is no element of the form");
        }
        w.forms.push_back(std::move(form));
    }
    // Problems from the parent checks count here too, so no form with an unresolved parent reaches
    // build().
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
