// Guess-the-number with a score table, in the style of the TempleOS demos.
#include "::/Demo/Games/Scores.HC"
#define MAX_TRIES 7
#define LIMIT 100

class CScore
{
  U8 name[32];
  I64 tries;
  F64 seconds;
};

CScore scores[10];
I64 score_cnt = 0;
/* Reads a number from the keyboard, or -1 on ESC. */
I64 ReadGuess()
{
  U8 *st = GetStr("Your guess: ");
  I64 res;
  if (!*st) {
    Free(st);
    return -1;
  }
  res = Str2I64(st);
  Free(st);
  return res;
}

U0 AddScore(U8 *name, I64 tries, F64 secs)
{
  if (score_cnt >= 10) return;
  StrCpy(scores[score_cnt].name, name);
  scores[score_cnt].tries = tries;
  scores[score_cnt++].seconds = secs;
}

U0 Play()
{
  I64 target = RandU16 % LIMIT + 1, guess, tries = 0;
  F64 t0 = tS;
  "$$GREEN$$I am thinking of a number 1-%d.$$FG$$\n", LIMIT;
  while (tries < MAX_TRIES) {
    guess = ReadGuess;
    if (guess < 0) goto quit;
    tries++;
    if (guess == target) {
      "Right in %d tries!\n", tries;
      AddScore("player", tries, tS - t0);
      return;
    } else if (guess < target)
      "Higher...\n";
    else
      "Lower...\n";
  }
  "Out of tries: it was %d.\n", target;
quit:
  Beep;
}

Play;
