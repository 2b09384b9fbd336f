/*
 * Keeps action rows by folder and returns them joined in the order the folders were first
 * registered, with a counter that tells callers when to read again.
 */
#include "core/UActionRows.h"

#include <utility>

namespace {

struct TFolderRows {
    QString folder;
    std::vector<TMainActionRow> rows;
};

std::vector<TFolderRows>& folders()
{
    static std::vector<TFolderRows> f;
    return f;
}

int g_version = 0;

} // namespace

void RegisterActionRows(const QString& folder, std::vector<TMainActionRow> rows)
{
    ++g_version;
    for (TFolderRows& f : folders())
        if (f.folder == folder) {
            // Replacing in place keeps the folder's position and leaves no old rows behind.
            f.rows = std::move(rows);
            return;
        }
    folders().push_back({folder, std::move(rows)});
}

std::vector<TMainActionRow> RegisteredActionRows()
{
    std::vector<TMainActionRow> all;
    for (const TFolderRows& f : folders())
        all.insert(all.end(), f.rows.begin(), f.rows.end());
    return all;
}

int ActionRowsVersion() { return g_version; }
