#!/usr/bin/env python3
"""Checks the user's guide as it ships in the program folder: every page exists in English and
Japanese, and every link and picture on it leads to a file that is there (anchors included).

Usage: check_guide.py <the guide's folder, dist/Vrilo3/docs>; exit code 0 when all is well.
"""
import html.parser
import pathlib
import sys
import urllib.parse

LANGUAGES = ("en", "ja")


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets, self.ids = [], set()

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        for name in ("href", "src"):
            if attrs.get(name):
                self.targets.append((tag, attrs[name]))


def read(path):
    page = Page()
    page.feed(path.read_text(encoding="utf-8"))
    return page


def main():
    docs = pathlib.Path(sys.argv[1]).resolve()
    problems, pages, checked = [], {}, 0
    for language in LANGUAGES:
        names = {p.name for p in (docs / language).glob("*.html")}
        if not names:
            problems.append(f"{language}: no pages")
        pages[language] = names
    for missing in pages["en"] ^ pages["ja"]:
        problems.append(f"{missing} is not in both languages")
    for language in LANGUAGES:
        for path in sorted((docs / language).glob("*.html")):
            for tag, target in read(path).targets:
                parts = urllib.parse.urlsplit(target)
                if parts.scheme or parts.netloc:
                    if parts.scheme not in ("http", "https", "mailto"):
                        problems.append(f"{path.relative_to(docs)}: {target} is not a web address")
                    continue
                checked += 1
                file = (path.parent / urllib.parse.unquote(parts.path)).resolve() if parts.path else path
                if not file.is_file():
                    problems.append(f"{path.relative_to(docs)}: <{tag}> {target} leads nowhere")
                elif parts.fragment and parts.fragment not in read(file).ids:
                    problems.append(f"{path.relative_to(docs)}: {target} names no anchor of its page")
    for problem in problems:
        print(problem)
    print(f"{sum(len(n) for n in pages.values())} pages, {checked} links and pictures checked; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
