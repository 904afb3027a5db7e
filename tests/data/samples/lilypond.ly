\version "2.24.0"
\language "nederlands"

%{
  A short minuet for two voices.
%}

\header {
  title = "Minuet in G"
  composer = "after J. S. Bach"
  tagline = ##f
}

global = {
  \key g \major
  \time 3/4
  \tempo "Allegretto" 4 = 112
}

upper = \relative c'' {
  \global
  d4( g,8 a b c) | d4-. g,-. g-. |   % staccato
  e'4( c8 d e fis) | g4 g,\p g |
  c4\< d8 c b a | b4 c8 b a g\! |
  \tuplet 3/2 { fis8 g a } b4 <d, fis a>2 |
  r4 \once \override Staff.NoteHead.color = #red g2.~ |
  g2. \bar "|."
}

lower = \relative c' {
  \clef bass
  <g b d>2 a4 | b2. | c2. | b2. |
  \repeat volta 2 { a2 r4 | R2.*2 | }
}

doubled = #(define-music-function (music) (ly:music?)
  #{ $music $music #})

\score {
  \new PianoStaff \with { instrumentName = "Piano" } <<
    \new Staff = "up" \upper
    \new Staff = "down" \lower
  >>
  \layout { indent = 1.5\cm }
  \midi { }
}
