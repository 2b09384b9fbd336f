/*
 * Builds the three linked lookup boxes of a price screen and turns their choice into query
 * parameters and report texts. The constructor prepares boxes and statements without opening a
 * query; Open then loads the groups and producers, while the sections wait for GroupChosen, run by
 * the group box's Chosen signal. Bind reads the choice through Group, Section and Producer, where
 * an empty string means no restriction. Open belongs before the first choice, since it also stores
 * the name under which GroupChosen reports database errors.
 */
#include "goods/prices/UGoodsFilter.h"

#include "core/UDM1.h"
#include "core/UMasterLookups.h"
#include "core/UOperation.h"
#include "platform/widgets/Boxes.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

TGoodsFilter::TGoodsFilter(QWidget* owner, QGridLayout& grid, int row, int column, const QString& groupCaption,
                           const QString& sectionCaption, const QString& producerCaption)
    : QObject(owner)
{
    CxGroup = ui::Named(new ui::LookupBox(owner), "CxGroup");
    CxItem = ui::Named(new ui::LookupBox(owner), "CxItem");
    CxSazande = ui::Named(new ui::LookupBox(owner), "CxSazande");
    const QString* captions[] = {&groupCaption, &sectionCaption, &producerCaption};
    ui::LookupBox* boxes[] = {CxGroup, CxItem, CxSazande};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(*captions[i], owner);
        l->setBuddy(boxes[i]);
        grid.addWidget(l, row + i, column);
        grid.addWidget(boxes[i], row + i, column + 1);
        boxes[i]->SetClearable(true);
        boxes[i]->installEventFilter(this);
    }
    // FDM1 may still be null here; the three queries then hold a null connection, and Open does
    // not set it again.
    db::Connection* c = FDM1 ? &FDM1->MSConnection1 : nullptr;
    MsGroup.SetConnection(c);
    lookups::GoodsGroups(MsGroup);
    MsSection.SetConnection(c);
    lookups::GoodsSections(MsSection);
    MsSazandeh.SetConnection(c);
    lookups::Producers(MsSazandeh);
    CxGroup->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                           {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GI_Code"), QStringLiteral("كد گروه")}});
    CxItem->SetListSource(&MsSection, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                          {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("GI_Code"), QStringLiteral("كد بخش")}});
    CxSazande->SetListSource(&MsSazandeh, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"),
                             {{QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده")}, {QStringLiteral("M_Code"), QStringLiteral("كد سازنده")}});
    CxItem->setEnabled(false);
    connect(CxGroup, &ui::LookupBox::Chosen, this, &TGoodsFilter::GroupChosen);
}

void TGoodsFilter::Open(const QString& who)
{
    who_ = who;
    TryDatabase(who, {}, [this] {
        MsGroup.Close();
        MsGroup.Open();
        CxGroup->Reload();
        MsSazandeh.Close();
        MsSazandeh.Open();
        CxSazande->Reload();
    });
}

QString TGoodsFilter::Group() const { return CxGroup->KeyValue().toString(); }
// A disabled section box counts as no section whatever it holds, so Bind and SectionName agree
// with the enabled state.
QString TGoodsFilter::Section() const { return CxItem->isEnabled() ? CxItem->KeyValue().toString() : QString(); }
QString TGoodsFilter::Producer() const { return CxSazande->KeyValue().toString(); }

// With group "03" and no section, an item whose K_GI is "0312" passes kGoodsFilterCondition,
// because its first two characters match; adding section "0312" narrows the list to that exact
// K_GI.
void TGoodsFilter::Bind(db::ParamList& params) const
{
    params.ByName(u"GCode").SetAsString(Group());
    params.ByName(u"SCode").SetAsString(Section());
    params.ByName(u"MCode").SetAsString(Producer());
}

void TGoodsFilter::Clear()
{
    CxSazande->setCurrentIndex(-1);
    CxItem->setCurrentIndex(-1);
    CxGroup->setCurrentIndex(-1);
    CxItem->setEnabled(false);
}

QString TGoodsFilter::GroupName() const { return CxGroup->HasChoice() ? CxGroup->currentText() : QStringLiteral("تمامي گروه ها"); }
QString TGoodsFilter::SectionName() const
{
    return !Section().isEmpty() ? CxItem->currentText() : QStringLiteral("تمامي بخش ها");
}
QString TGoodsFilter::ProducerName() const
{
    return CxSazande->HasChoice() ? CxSazande->currentText() : QStringLiteral("تمامي سازندگان");
}

void TGoodsFilter::GroupChosen()
{
    const QString g = Group();
    TryDatabase(who_, {}, [&] {
        MsSection.Close();
        lookups::GoodsSections(MsSection, g);
        // Without a group the query stays closed after its text is replaced, so Reload does not
        // bring back the sections of the earlier group.
        if (!g.isEmpty())
            MsSection.Open();
        CxItem->Reload();
    });
    CxItem->setCurrentIndex(-1);
    CxItem->setEnabled(!g.isEmpty());
    // The cast relies on the parent being the widget given to the constructor. While that widget
    // is hidden the focus is left alone.
    auto* owner = static_cast<QWidget*>(parent());
    if (!owner->isVisible())
        return;
    (g.isEmpty() ? CxSazande : CxItem)->setFocus();
}

bool TGoodsFilter::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* next = nullptr;
            if (o == CxGroup)
                next = CxItem->isEnabled() ? static_cast<QWidget*>(CxItem) : CxSazande;
            else if (o == CxItem)
                next = CxSazande;
            else if (o == CxSazande)
                next = AfterProducer;
            // The key is consumed only when there is a target; with AfterProducer null, Enter in
            // the producer box goes on to the default handling.
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    return QObject::eventFilter(o, e);
}
