// Texts that a window cuts short: a label's, a table's header's or cell's, or a chart's.
#pragma once

#include <QChartView>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <string>

// Texts of the window cut by their room: the labels', the table's headers' and every cell's.
inline std::string Cut(const QWidget& Window) {
    std::string cut;
    for (const QLabel* label : Window.findChildren<QLabel*>()) {
        const bool whole = label->wordWrap()
                               ? label->heightForWidth(label->width()) <= label->height()
                               : label->sizeHint().width() <= label->width();
        if (label->isVisible() && !whole) {
            cut += "label " + label->text().toStdString() + "; ";
        }
    }
    for (const QTableView* table : Window.findChildren<QTableView*>()) {
        if (table->horizontalScrollBar()->maximum() > 0) {
            cut += table->objectName().toStdString() + " scrolls sideways; ";
        }
        const QHeaderView& header = *table->horizontalHeader();
        for (int column = 0; column < header.count(); ++column) {
            if (table->isColumnHidden(column)) {
                continue;
            }
            if (header.sectionSizeHint(column) > header.sectionSize(column)) {
                cut += "header " + std::to_string(column) + "; ";
            }
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QModelIndex index = table->model()->index(row, column);
                // The grid takes a pixel of each cell.
                if (table->sizeHintForIndex(index).width() + (table->showGrid() ? 1 : 0) >
                    table->columnWidth(column)) {
                    cut += "cell " + index.data().toString().toStdString() + "; ";
                    break;
                }
            }
        }
    }
    // A chart's texts (axes, titles, legend) cut to fit end in three dots.
    for (const QChartView* chart : Window.findChildren<QChartView*>()) {
        for (const QGraphicsItem* item : chart->scene()->items()) {
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
                text != nullptr && text->isVisible() &&
                text->toPlainText().contains(QStringLiteral("..."))) {
                cut += "chart text " + text->toPlainText().toStdString() + "; ";
            }
        }
    }
    return cut;
}
