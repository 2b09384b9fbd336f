#pragma once
// What the shipment tests share: a warehouse, goods, a party with its account and an
// employee's account (no party's), dispatch notes issued by the ledger's writer, their
// lines, and a shipment's call as text.

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace shipfix {

// Goods P and Q in whole units, W by weight (fractions); codes for the goods check:
// P's barcode "111", Q's user code "Q-U", W's technical code "00042"; R (barcode "999") is on
// no note of the tests.
inline const char* const kRows = R"(
    UPDATE dbo.AutoCode SET Acc_Bedeh = '1010', Acc_Bestan = '2010';
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100010', 'آرش'), ('10100020', 'کارمند')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Guys (Guy_Code, G_Name, Tel, Mobile) VALUES ('1201', 'آرش', '021-1', '0912') ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('1201', '10100010', '1010') ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false), ('102', 'انبار دو', false)
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Color_Flag, Exp_Flag, Serial_flag,
                            Point_Flag, Barcode, K_CodeUser, K_CodeFani) VALUES
        ('P', 'پيچ', false, 'I', false, false, false, false, false, '111', NULL, NULL),
        ('Q', 'مهره', false, 'I', false, false, false, false, false, NULL, 'Q-U', NULL),
        ('W', 'پنير', false, 'I', false, false, false, false, true, NULL, NULL, '00042'),
        ('R', 'واشر', false, 'I', false, false, false, false, false, '999', NULL, NULL) ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a, k FROM unnest(ARRAY['101', '102']) a, unnest(ARRAY['P', 'Q', 'W', 'R']) k
        ON CONFLICT DO NOTHING;
    UPDATE dbo.Options SET CtrlMojodiKind = 'NW';)";

struct Line {
    const char* k;
    double qty;
    const char* a = "101";
};

// A dispatch note (GH_Kind 7) of number `number` issued to the party's account (or to
// `account`); its Id_Ghabz.
inline int Note(db::Connection& c, int number, const QList<Line>& lines, const QString& account = QStringLiteral("10100010"))
{
    const int tmp = c.ExecScalar(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
    c.ExecSQL(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = '2024-05-01' WHERE Id = %1").arg(tmp));
    for (const Line& l : lines)
        c.ExecSQL(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '%2', '%3', %4)")
                      .arg(tmp)
                      .arg(QLatin1String(l.a), QLatin1String(l.k))
                      .arg(l.qty));
    const int id = c.ExecScalar(QStringLiteral("SELECT dbo._StockIssue(%1, 1::smallint, 7::smallint, %2, 'U', 'GH7', '{}'::jsonb, "
                                               "Taraf_AccCode => '%3', Note => 'حواله %2')")
                                    .arg(tmp)
                                    .arg(number)
                                    .arg(account))
                     .toInt();
    c.ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp));
    return id;
}

// The D_Havaleh.RowID of the note's lines, in their order.
inline QList<qint64> Lines(db::Connection& c, int note)
{
    QList<qint64> rows;
    for (const QString& r : c.ExecScalar(QStringLiteral("SELECT string_agg(RowID::text, ',' ORDER BY RowID) FROM dbo.D_Havaleh "
                                                        "WHERE Id_Havaleh = %1")
                                             .arg(note))
                                .toString()
                                .split(u',', Qt::SkipEmptyParts))
        rows << r.toLongLong();
    return rows;
}

// New_SendGhabz's call for the lines and quantities given.
inline QString Ship(int note, const QList<qint64>& rows, const QList<double>& qty)
{
    QStringList r, q;
    for (qint64 x : rows)
        r << QString::number(x);
    for (double x : qty)
        q << QString::number(x);
    return QStringLiteral("SELECT dbo.New_SendGhabz(%1, '1403/01/15', 'راننده', 'نیسان', '12ب345', 'شرح', '77', '0912', "
                          "'بارنامه', 'سایر', ARRAY[%2]::bigint[], ARRAY[%3]::numeric[])")
        .arg(note)
        .arg(r.join(u','), q.join(u','));
}

} // namespace shipfix
