#pragma once

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <wx/defs.h>

#include "test_data.h"

/// One item of the window's sizer tree, as window_layout.tsv gives it.
struct LayoutItem {
    std::string path;   ///< "frame" for the frame's own sizer, "2.3" the third item of item 2
    std::string holds;  ///< a control's member name, or a box sizer's orientation
    int proportion = 0;
    int flags = 0;
    int border = 0;

    bool IsFrameSizer() const { return path == kFramePath; }
    bool IsSizer() const { return holds == "horizontal" || holds == "vertical"; }
    bool IsHorizontal() const { return holds == "horizontal"; }
    /// The path of the sizer that holds the item.
    std::string ParentPath() const {
        const std::string::size_type dot = path.rfind('.');
        return dot == std::string::npos ? kFramePath : path.substr(0, dot);
    }
    /// The border on one side, wxLEFT, wxRIGHT, wxTOP or wxBOTTOM: none
    /// unless the flags name that side.
    int BorderOn(int side) const { return (flags & side) != 0 ? border : 0; }

    static constexpr const char* kFramePath = "frame";
};

/// The toolkit's names of the sizer flags that the table uses, wider ones
/// first, so that flags are written back as the table writes them.
inline const std::vector<std::pair<std::string, int>>& SizerFlagNames() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"wxALL", wxALL},
        {"wxLEFT", wxLEFT},
        {"wxRIGHT", wxRIGHT},
        {"wxTOP", wxTOP},
        {"wxBOTTOM", wxBOTTOM},
        {"wxEXPAND", wxEXPAND},
        {"wxALIGN_CENTER", wxALIGN_CENTER},
        {"wxALIGN_CENTER_HORIZONTAL", wxALIGN_CENTER_HORIZONTAL},
        {"wxALIGN_CENTER_VERTICAL", wxALIGN_CENTER_VERTICAL},
        {"wxSHAPED", wxSHAPED},
    };
    return names;
}

inline std::string SizerFlagsText(int flags) {
    std::string text;
    for (const auto& [name, value] : SizerFlagNames()) {
        if ((flags & value) == value) {
            text += (text.empty() ? "" : "|") + name;
            flags &= ~value;
        }
    }
    if (flags != 0) {
        std::ostringstream rest;
        rest << std::hex << std::showbase << flags;
        text += (text.empty() ? "" : "|") + rest.str();
    }
    return text.empty() ? "0" : text;
}

inline int SizerFlagsValue(const std::string& text) {
    int flags = 0;
    std::istringstream names(text);
    for (std::string name; std::getline(names, name, '|');) {
        bool known = false;
        for (const auto& [flagName, value] : SizerFlagNames()) {
            if (name == flagName) {
                flags |= value;
                known = true;
            }
        }
        if (!known) {
            throw std::runtime_error("window_layout.tsv: no sizer flag " + name);
        }
    }
    return flags;
}

/// Written as a row of the table, so that a difference shows as one.
inline std::ostream& operator<<(std::ostream& out, const LayoutItem& item) {
    out << item.path << '\t' << item.holds;
    if (item.IsFrameSizer()) {
        return out << "\t-\t-\t-";
    }
    return out << '\t' << item.proportion << '\t' << SizerFlagsText(item.flags) << '\t'
               << item.border;
}

/// The rows of window_layout.tsv, in order; throws if one is malformed.
inline std::vector<LayoutItem> ReadWindowLayout() {
    std::vector<LayoutItem> items;
    for (const std::string& line : TestDataLines("window_layout.tsv")) {
        std::istringstream fields(line);
        std::string proportion;
        std::string flags;
        std::string border;
        LayoutItem item;
        for (std::string* field : {&item.path, &item.holds, &proportion, &flags, &border}) {
            if (!std::getline(fields, *field, '\t') || field->empty()) {
                throw std::runtime_error("window_layout.tsv: a row needs five fields: " + line);
            }
        }
        if (!item.IsFrameSizer()) {
            item.proportion = std::stoi(proportion);
            item.flags = SizerFlagsValue(flags);
            item.border = std::stoi(border);
        }
        items.push_back(item);
    }
    if (items.empty() || !items.front().IsFrameSizer()) {
        throw std::runtime_error("window_layout.tsv must begin with the frame's own sizer");
    }
    return items;
}
