#pragma once
// The sub-row store's writers called for a stock-taking line, as the count dialogs call
// them: the tag, warehouse and goods taken from the line, the kind's values after them.
//
//   CountRowSave(line, 'C', "Model_RowId => 0, M_Code => '1', C_Code => '1', Qty => 2")
//   CountRowDelete(line, 'M')    // every model row of the line, with the goods' colours

#include <QString>

inline QString CountRowSave(qint64 line, char kind, const QString& values, const QString& out = QStringLiteral("return_value"))
{
    return QStringLiteral("SELECT r.%1 FROM dbo.D_StockTaking l, LATERAL dbo.SubRow_Save('S', '%2', l.St_ID, l.RowID, l.A_Code, "
                          "l.K_Code, %3) r WHERE l.RowID = %4")
        .arg(out)
        .arg(QChar::fromLatin1(kind))
        .arg(values)
        .arg(line);
}

inline QString CountRowDelete(qint64 line, char kind, const QString& values = {})
{
    return QStringLiteral("SELECT r FROM dbo.D_StockTaking l, LATERAL dbo.SubRow_Delete('S', '%1', l.St_ID, l.RowID, l.A_Code, "
                          "l.K_Code%2) r WHERE l.RowID = %3")
        .arg(QChar::fromLatin1(kind))
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values)
        .arg(line);
}
