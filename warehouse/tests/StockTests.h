#pragma once
// What the stock tests share: a test class's company and its queries, and temporary
// documents as the tests write them, in the session's temporary schema:
// a header (its date and overall discount), a line (with its price, discount and expense),
// and the line's model, colour, batch and serial rows attached to it.
//   pg_temp.tmp(date [, overall])                     → the header's Id
//   pg_temp.tline(t, a, k, q [, price, discount, expense]) → the line's RowID
//   pg_temp.tmodel(line, model, q)                    → the model row's AutoId
//   pg_temp.tcolour(model row, colour, q)
//   pg_temp.tbatch(line, batch, q [, made, expires])
//   pg_temp.tserial(line, serial [, warranty from, warranty to])

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/report/Report.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"

#include <QCoreApplication>
#include <QDialog>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace stocktests {

// A stock test class: its company, statements on the company connection and their
// results as text (rows as "field:field …", joined by " | ").
class StockTest : public QObject {
protected:
    std::unique_ptr<qxtest::CompanyWorld> w;

    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return w->co().ExecScalar(sql).toInt(); }
    QString rows(const QString& fields, const QString& from)
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', %1), ' | '), '') FROM %2").arg(fields, from));
    }
};

inline const char* const kTemporaryDocument = R"(
CREATE FUNCTION pg_temp.tmp(d date, overall numeric DEFAULT 0) RETURNS integer LANGUAGE sql AS $$
    INSERT INTO dbo.TmpHFactor (Tarikh_faktor, Un_Takhfif) VALUES (d, overall) RETURNING Id $$;
CREATE FUNCTION pg_temp.tline(t integer, a text, k text, q numeric, p numeric DEFAULT 0, off numeric DEFAULT 0,
                              cost numeric DEFAULT 0) RETURNS bigint LANGUAGE sql AS $$
    INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, Takhfif, Hazineh) VALUES (t, a, k, q, p, off, cost)
    RETURNING RowID $$;
CREATE FUNCTION pg_temp.tmodel(r bigint, m integer, q numeric) RETURNS bigint LANGUAGE sql AS $$
    INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
    SELECT Id, RowID, A_Code, K_Code, m::text, q FROM dbo.TmpDFactor WHERE RowID = r RETURNING AutoId $$;
CREATE FUNCTION pg_temp.tcolour(mr bigint, c integer, q numeric) RETURNS void LANGUAGE sql AS $$
    INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty)
    SELECT TmpHeader_id, AutoId, A_Code, K_Code, M_Code, c::text, q FROM dbo.Tmp_Model WHERE AutoId = mr $$;
CREATE FUNCTION pg_temp.tbatch(r bigint, b text, q numeric, made date DEFAULT NULL, expires date DEFAULT NULL)
RETURNS void LANGUAGE sql AS $$
    INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date,
                             Exp_ShDate, Qty)
    SELECT Id, RowID, A_Code, K_Code, b, made, dbo.pdate(made), expires, dbo.pdate(expires), q
    FROM dbo.TmpDFactor WHERE RowID = r $$;
CREATE FUNCTION pg_temp.tserial(r bigint, s text, bwar text DEFAULT '0000/00/00', ewar text DEFAULT '0000/00/00')
RETURNS void LANGUAGE sql AS $$
    INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu, BWar, EWar)
    SELECT Id, RowID, A_Code, K_Code, s, bwar, ewar FROM dbo.TmpDFactor WHERE RowID = r $$;
)";

// The texts of the report preview that `act` opens, with the build's templates (RepSource
// beside the program) and the preview shown modally and closed at once; `accepted` dialogs
// before it (a success message) are accepted. Empty when no preview came; `shown` gets the
// number of dialogs shown and `unexpected` those the script did not expect.
inline QStringList PreviewTexts(const std::function<void()>& act, int accepted = 0, int* shown = nullptr,
                                QStringList* unexpected = nullptr)
{
    qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
    SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
    report::Report& rep = FDM1->frxReport1;
    qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
    rep.PreviewSettings().modal = true;
    QStringList texts;
    qxtest::DialogScript s;
    for (int i = 0; i < accepted; ++i)
        s.Accept();
    s.Do([&](QDialog& d) {
        for (const auto& pg : rep.Prepared().pages)
            for (const auto& i : pg.items)
                texts << i.text;
        d.done(mrCancel);
    });
    act();
    if (shown)
        *shown = int(s.ShownDialogs().size());
    if (unexpected)
        *unexpected = s.Unexpected();
    return texts;
}

} // namespace stocktests
