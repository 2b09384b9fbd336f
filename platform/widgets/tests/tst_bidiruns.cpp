// Runs of left-to-right text inside Persian ones, as a person reads them on the screen: a
// path or a report's [expression] keeps its written order, slashes and brackets included;
// a caption that starts with Latin letters ends with its colon on the left; an amount box
// keeps its number on the left.

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Lines.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>

namespace {

// Where each character of the text is drawn, laid out on one line in the given direction:
// the left edge of its glyph (-1 for a character without one, such as a mark).
QList<qreal> positionsOf(const QString& text, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    QList<qreal> xs;
    for (int i = 0; i < text.size(); ++i) {
        qreal x = -1;
        for (const QGlyphRun& run : layout.glyphRuns(i, 1))
            if (!run.positions().isEmpty())
                x = run.positions().first().x();
        xs << x;
    }
    return xs;
}

} // namespace

class TstBidiRuns : public QObject {
    Q_OBJECT
private slots:
    void leftToRightRunKeepsItsOrder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("after");
        QTest::newRow("path on its own line") << QStringLiteral("فايل يافت نشد\n") << QStringLiteral("/opt/qx/Help/anbar.mp4")
                                              << QString();
        QTest::newRow("function call at the end") << QStringLiteral("تاريخ چاپ: ") << QStringLiteral("[FarsiDate(<Date>)]")
                                                  << QString();
        QTest::newRow("aggregate between words") << QStringLiteral("تعداد: ") << QStringLiteral("[COUNT(MasterData1)]")
                                                 << QStringLiteral(" کالا");
        QTest::newRow("quoted field") << QString() << QStringLiteral("[Kala.\"K_Name1\"]") << QString();
    }
    void leftToRightRunKeepsItsOrder()
    {
        QFETCH(QString, before);
        QFETCH(QString, run);
        QFETCH(QString, after);
        const QString wrapped = ui::LeftToRight(run);
        const QString text = before + wrapped + after;
        const int lineStart = int(before.lastIndexOf(u'\n') + 1);
        const QString line = text.mid(lineStart).section(u'\n', 0, 0);
        const QList<qreal> xs = positionsOf(line, Qt::RightToLeft);
        // Each character of the run is drawn to the right of the one before it.
        const int first = int(before.size()) - lineStart + int(wrapped.indexOf(run));
        for (int i = first + 1; i < first + run.size(); ++i)
            QVERIFY2(xs[i] > xs[i - 1], qPrintable(QStringLiteral("%1 before %2").arg(run.at(i - first - 1)).arg(run.at(i - first))));
    }

    void latinCaptionEndsOnTheLeft_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("two words") << QStringLiteral("IP کامپیوتر :");
        QTest::newRow("one Latin word") << QStringLiteral("IP :");
        QTest::newRow("Latin caption") << QStringLiteral("Last QX Script :");
    }
    void latinCaptionEndsOnTheLeft()
    {
        QFETCH(QString, caption);
        const QString text = ui::RightToLeft(caption);
        const QList<qreal> xs = positionsOf(text, Qt::LayoutDirectionAuto);
        const int colon = int(text.lastIndexOf(u':'));
        const int first = int(text.indexOf(caption.at(0)));
        // The colon is drawn left of the first Latin letter.
        QVERIFY(xs[colon] < xs[first]);
    }

    // An amount box shows its number on the left, as the grids do, with or without a
    // Persian suffix.
    void amountBoxKeepsItsNumberLeft_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("plain") << QString();
        QTest::newRow("rials") << QStringLiteral("ريال");
    }
    void amountBoxKeepsItsNumberLeft()
    {
        QFETCH(QString, suffix);
        QWidget holder;
        holder.setLayoutDirection(Qt::RightToLeft);
        auto* box = new ui::CurrencyEdit(&holder);
        box->SetSuffix(suffix);
        box->SetValue(Currency(125000));
        box->resize(400, 30);
        holder.resize(400, 30);
        const QImage shot = box->grab().toImage();
        // The leftmost and rightmost columns with ink of the text.
        const QColor base = box->palette().color(QPalette::Base);
        int left = shot.width(), right = -1;
        for (int x = 6; x < shot.width() - 6; ++x)
            for (int y = 6; y < shot.height() - 6; ++y)
                if (qGray(shot.pixel(x, y)) < qGray(base.rgb()) - 100) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        QVERIFY(right > left);
        QVERIFY2(right < shot.width() / 2, qPrintable(QStringLiteral("text from %1 to %2").arg(left).arg(right)));
    }
};

QX_TEST_CLASS(TstBidiRuns)
#include "tst_bidiruns.moc"
