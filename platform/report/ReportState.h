#pragma once
// Inside the report: what Report holds and the layout engine reads. Not for the program.

#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QHash>
#include <map>

namespace report {

// A data set by name: a template SQL data set with its query, or rows the program
// supplies, or both (the supplied rows win).
struct RuntimeDataSet {
    QString name;
    std::unique_ptr<db::Query> query;       // runs the template's SQL
    db::ParamList params;                   // what the program set
    QList<std::pair<QString, db::SqlText>> macros;
    db::Connection* connection = nullptr;   // this set's own connection
    db::DataSet* supplied = nullptr;

    db::DataSet* Rows() const { return supplied ? supplied : static_cast<db::DataSet*>(query.get()); }
};

struct ReportState {
    Template model;
    QString fileName;
    QString folder;                                           // the report folder
    QHash<QString, std::pair<QString, QVariant>> variables;   // lower-case name → (name, value)
    std::map<QString, RuntimeDataSet> dataSets;               // lower-case name →
    db::Connection* connection = nullptr;
    PreparedReport prepared;
    bool isPrepared = false;
    QStringList errors;
    PrintOptions printOptions;
    PreviewOptions previewOptions;

    // Makes the runtime data sets agree with the template's (new, renamed, changed SQL).
    void SyncDataSets();
    RuntimeDataSet* Find(const QString& name);
    // A picture's file, read only from the report folder (empty when the name leads
    // elsewhere or there is no folder).
    QString PictureFile(const QString& name) const;
};

// Lays out the report into `prepared`; false with the messages in `errors`. With
// checkOnly, reads and checks the expressions and stops before any data is read.
bool RunEngine(ReportState& d, bool checkOnly);

} // namespace report
