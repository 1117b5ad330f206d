// Whose the data folder's result file is, and what a command does with it: the one rule, decided from what
// the files hold now (the result, the stamp beside it, the open project's file and the copy beside it) and
// from nothing remembered elsewhere. The rule is four jobs, each a unit of its own:
// - facts.h: the reading of the files, once for a command, into what they tell together;
// - standing.h and decision.h: the pure decision, each a table above its one function: what the result is to
//   the open project, and what each command does, with the questions it asks;
// - copy_plan.h: what a save puts beside the project;
// - stamp_writer.h: the one writer of the stamp, and the commands that put a result there with it.
// The windows ask the question returned and carry out the answer.
#pragma once

#include "estimator/result_owner/copy_plan.h"
#include "estimator/result_owner/decision.h"
#include "estimator/result_owner/facts.h"
#include "estimator/result_owner/stamp_writer.h"
#include "estimator/result_owner/standing.h"
