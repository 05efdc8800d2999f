#pragma once

#include <QWidget>

// Changing thousands of cells one by one would queue as many repaints; while a
// BulkChange lives the widget queues none, and one repaint of the whole widget follows.
class BulkChange {
public:
    explicit BulkChange(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
    ~BulkChange() { widget_->setUpdatesEnabled(true); }
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

private:
    QWidget* widget_;
};
