#include "readabletable.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QTimer>

namespace {

class FirstRowReader : public QObject {
public:
    explicit FirstRowReader(QAbstractItemView* table) : QObject(table), table(table) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == table && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            // After the toolkit has told the reader of the table itself: the row
            // told before it would be drowned by the table's own line.
            QTimer::singleShot(0, this, [this] { ReadCurrentRow(); });
        return false;
    }

private:
    void ReadCurrentRow() {
        QItemSelectionModel* selection = table->selectionModel();
        if (!table->hasFocus() || !selection || !table->model()) return;
        QModelIndex current = table->currentIndex();
        if (!current.isValid()) current = table->model()->index(0, 0, table->rootIndex());
        if (!current.isValid()) return;
        // Made current anew, the row is told to a reader as the focus within the
        // table, by the toolkit's own event.
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }

    QAbstractItemView* table;
};

} // namespace

void ReadFromFirstRow(QAbstractItemView* table) {
    table->setTabKeyNavigation(false);
    table->installEventFilter(new FirstRowReader(table));
}
