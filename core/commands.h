// Commands of the main window that the game and the lessons enable, send or
// wait for, and that the control line's buttons carry.
#pragma once

enum control_command {
  CM_NEXTBID = 258,
  CM_STARTBIDDING = 280,
  CM_PLAYCARD = 281,
  CM_PLAYSTEP = 282,
  CM_UNDO = 283,
  CM_CLAIM = 284,
  CM_EVALUATE = 285,
  CM_STATEHELP = 287,
  CM_TRICKREVIEW = 288,
  CM_TRICKREVIEW_LESSON = 289,  // the lesson's review: at its end the lesson goes on
  CM_SKIPBIDDING = 291,
  CM_HINT = 501,
  CM_RESTARTSTEP = 503,
  CM_REVIEWNEXT = 509,
  CM_REVIEWFIRST = 513,
  CM_REVIEWEND = 515,
  CM_REVIEWBACK = 517,
  CM_CONTENTS = 1103,
  CM_STATISTICS = 1111,
  CM_SOLUTION = 1113,
  CM_REPEATQUIZ = 1301,
  CM_REPEATPLAY = 1307,
  CM_NEWDEAL = 1401,
};
