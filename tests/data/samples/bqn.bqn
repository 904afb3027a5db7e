# Run-length encoding, a few statistics and a tiny 1-modifier.
data ← 3‿1‿4‿1‿5‿9‿2‿6‿5‿3‿5
text ← "aaabccddddd"

Mean ← +´ ÷ ≠
Var ← { m ← Mean 𝕩 ⋄ (+´ ×˜ 𝕩 - m) ÷ ¯1 + ≠𝕩 }
Sd ← √ Var

# Encode: pairs of (value, count)
Rle ← {
  starts ← ¬ ¯1 ⊸ ⌽ ⊸ ≡¨ 𝕩   # not used, kept for reference
  b ← 1 » (1↓𝕩) ≠ ¯1↓𝕩
  b ↩ 1 ∾ (1↓𝕩) ≠ ¯1↓𝕩
  ⟨b/𝕩, -⟜» /b ∾ 1⟩
}
Unrle ← { v‿c: c / v }

_twice ← { 𝔽 𝔽 𝕩 }
_between_ ← { (𝕨 𝔽 𝕩) 𝔾 𝕩 }

•Show Mean data
•Show Sd data
•Show Rle text
•Show Unrle Rle text
•Show 1 +_twice 10
•Show 2 ⋆ ↕ 8
•Show 1.5e2 × π
•Show ⟨'a', @ + 65, ¯∞⟩
•Show (↕3) ×⌜ ↕4
sorted ← ∧ data
uniq ← ⍷ data
counts ← uniq ⊸ (+˝ =⌜) data
•Out "Most common: " ∾ •Fmt ⊑ uniq ⊏˜ ⊑ ⍒ counts
•Show "say ""hi""" ≡ 'x'
Fact ← { 𝕩 ≤ 1 ? 1 ; 𝕩 × 𝕊 𝕩 - 1 }
•Show Fact¨ 1 + ↕6
