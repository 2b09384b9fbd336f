#pragma once
// The master rows most tests start from, made as the program makes them, in a few calls in
// place of hand INSERTs: warehouses by dbo.Create_Anbar, goods by dbo.New_Kala (under a
// group, a section and a unit the builder makes once, by dbo.New_Kala_Group,
// dbo.New_Kala_Item and dbo.New_Unit), parties by dbo.New_Guy (each with its detail account
// under the party heading of the company's map), accounts by dbo.New_Acc_Code, and opening
// stock by a temporary document (dbo.New_TmpHFactor, dbo.N_TmpBill_Record) issued by
// dbo.Sodore_BY_Mojodi. Each call runs on the year database as the superuser; a call the
// procedure refuses ends the test (qFatal with the status).
//
//   qxtest::CompanyWorld w(QStringLiteral("plans"));
//   qxtest::WorldBuilder b(w);
//   b.Warehouse(QStringLiteral("101"), QStringLiteral("انبار یک"));
//   b.Goods({.tag = "P1", .name = "برنج", .weighed = true, .warehouses = {"101"}});
//   b.Opening(QStringLiteral("101"), b.Code("P1"), 10, 5000);
//
// The program gives goods codes the form of their section ("12-004-…") and parties codes of
// digits, so a test names its goods and parties by tags ("P1", "G2"): Code(tag) is the
// stored code, and Tagged(text) gives a text (a list, a stored row as text) with each code
// the builder made replaced by its tag, so that a test's expected texts keep their tags.

#include "tests/company/CompanyWorld.h"

#include <QMap>
#include <functional>
#include <QString>
#include <QStringList>

namespace qxtest {

class WorldBuilder {
public:
    explicit WorldBuilder(CompanyWorld& w);

    // A warehouse of the code given (with its keeper's personnel code when given); its code.
    QString Warehouse(const QString& code, const QString& name, bool stockControl = false, const QString& keeper = {});

    struct GoodsItem {
        QString tag{};                 // the code's last part (after its section's "GG-SSS-")
        QString name{};
        bool weighed = false;          // sold by weight: three decimals (Point_Flag)
        bool stockControl = false;     // CtrMojodi
        bool active = true;
        bool models = false, batches = false, serials = false;
        double buy = 0, sale = 0, retail = 0;   // the list prices K_PrKH, K_PrFo, K_PrRe
        QString provider = QStringLiteral("I");  // K_ProviderKind: I own goods, E an exhibitor's
        QStringList warehouses{};       // the warehouses that keep it
    };
    // A goods item; its code.
    QString Goods(const GoodsItem& g);
    // A party of the kind (0 a customer, …) under a code of digits the builder gives; its code.
    QString Party(const QString& tag, const QString& name, int kind = 0);
    // An account under its parent (the chart's rules: the parent is the code's leading part).
    void Account(const QString& code, const QString& name, bool canChild = false);
    // Opening stock: each line a goods item's quantity and unit value in a warehouse, issued
    // as the opening-stock receipt's lines (and posted to the opening voucher).
    struct Line {
        QString warehouse, goods;
        double qty = 0, unitValue = 0;
    };
    void Opening(const QList<Line>& lines);

    // The stored code of a tag; the tag itself when the builder made nothing under it.
    QString Code(const QString& tag) const { return codes_.value(tag, tag); }
    // The text with each code the builder made replaced by its tag.
    QString Tagged(QString text) const;
    QStringList Tagged(QStringList texts) const;

private:
    QVariant value(const QString& sql) const;
    // The call's status; the test ends unless `done` takes it (1 by default).
    int status(const char* what, const QString& sql, const std::function<bool(int)>& done = [](int s) { return s == 1; }) const;
    void section();
    CompanyWorld& w_;
    QString section_, prefix_;
    int unit_ = 0;
    int nextGoods_ = 1, nextParty_ = 90001;
    QMap<QString, QString> codes_;   // tag -> code
};

} // namespace qxtest
