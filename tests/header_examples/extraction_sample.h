#pragma once

// A header whose opening comment holds each kind of line the extraction tells apart.
//
//   class Sample : public QWidget {
//   public:
//       void refresh();
//
//   private:
//       int count_ = 0;
//   };
//
// Statements make a block of their own:
//
//   auto* sample = new Sample;
//       sample->refresh();   // indented further
//
// - a list item whose next line is indented as code is
//   still prose,
//   and so is this line.
//
// The end.

#include <QWidget>

//   sample->refresh();   // not in the opening comment
