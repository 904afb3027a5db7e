from collections import Counter
import re


def top_words(text: str, n: int = 3) -> list[tuple[str, int]]:
    """Return the n most common words, ignoring case."""
    words = re.findall(r"[a-záéíóúñ]+", text.lower())
    return Counter(words).most_common(n)


print(top_words("La casa, la calle y la casa de al lado"))
