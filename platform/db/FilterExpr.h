#pragma once
// The client-side filter language of datasets (see DataSet::SetFilter). Texts are compared
// in their comparison form (FarsiFold), as the databases compare names.

#include "platform/db/Field.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

class FilterExpr {
public:
    struct Node;
    ~FilterExpr();
    // Raises db::Error on a syntax error.
    static std::unique_ptr<FilterExpr> Parse(const QString& text);
    // Resolves field names; raises db::Error for a name the dataset does not have.
    void Bind(const std::function<int(QStringView)>& indexOf, const std::function<FieldKind(int)>& kindOf);
    bool Eval(const QVector<QVariant>& row, bool caseInsensitive) const;

    // '*' and '%' match any run, '?' and '_' one character.
    static bool Like(const QString& text, const QString& pattern, bool caseInsensitive);

private:
    FilterExpr() = default;
    std::unique_ptr<Node> root_;
};

} // namespace db
