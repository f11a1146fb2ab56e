// The tooltips of the preview boxes.
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <span>

#include "engine/NumberServices.h"
#include "output/Render.h"
#include "windows/PictureBox.h"
#include "windows/Sineform.h"

bool Sineform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const TableId table : {TableId::A, TableId::B, TableId::C}) {
        PictureBox& box = boxOf(table);
        if (&box != watched)
            continue;
        const std::string tip = valueTip(table, help->pos().x() - PictureBox::border);
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip), &box);
    }
    return true;
}

// The index is the value's share of the drawing area's width.
std::string Sineform::valueTip(TableId table, int x) {
    const bool isC = table == TableId::C;
    const Side side = table == TableId::A ? Side::A : Side::B;
    if ((isC ? workbench_.readyC() : workbench_.ready(side)) == 0)
        return {};
    const double count = isC ? workbench_.paramsC().count : workbench_.params(side).count;
    const std::size_t n = valueCount(count);
    if (n == 0)
        return {};
    const auto column = static_cast<std::size_t>(std::clamp(x, 0, PictureBox::areaWidth - 1));
    const std::size_t k = std::min(n - 1, column * n / PictureBox::areaWidth);
    const std::string index = "index " + std::to_string(k) + ": ";
    if (!isC)
        return index + plainNumberText(workbench_.table(side)[k]);
    const double value = workbench_.tableC()[k];
    std::string tip = index + plainNumberText(value);
    std::string written;
    if (renderTable(std::span(&value, 1), outputOptions(), written).ok)
        tip += "\nwritten: " + written;
    return tip;
}
