#!/usr/bin/env python3
"""Installing and packaging: python3 install_test.py BUILD_DIR.

Installs the build into a temporary prefix and runs an example from there, then
builds the Debian package and checks its files and computed dependencies."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

BUILD = None
HELLO_OUTPUT = (Path(__file__).resolve().parent / "scripts" / "example_hello.out").read_text()


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, check=True, **options)


class InstallTest(unittest.TestCase):
    def test_install_puts_the_program_docs_and_desktop_files_under_the_prefix(self):
        with tempfile.TemporaryDirectory() as prefix:
            run("cmake", "--install", str(BUILD), "--prefix", prefix)
            root = Path(prefix)
            for name in ["bin/orvane", "share/man/man1/orvane.1", "share/doc/orvane/README.md",
                         "share/doc/orvane/command-line.md", "share/doc/orvane/examples/notes.ovc",
                         "share/applications/orvane.desktop", "share/mime/packages/orvane.xml",
                         "share/vim/vimfiles/syntax/orvane.vim", "share/orvane/editors/orvane.tmLanguage.json"]:
                self.assertTrue((root / name).is_file(), name)
            desktop = (root / "share/applications/orvane.desktop").read_text()
            self.assertIn("MimeType=text/x-orvane;", desktop)
            self.assertIn("Exec=orvane %f", desktop)
            mime = (root / "share/mime/packages/orvane.xml").read_text()
            self.assertIn('<mime-type type="text/x-orvane">', mime)
            self.assertIn('<glob pattern="*.ovc"/>', mime)
            # The installed program runs an installed example from anywhere.
            with tempfile.TemporaryDirectory() as elsewhere:
                result = run(str(root / "bin/orvane"), "--headless", str(root / "share/doc/orvane/examples/hello.ovc"),
                             cwd=elsewhere)
            self.assertEqual((result.stdout, result.stderr), (HELLO_OUTPUT, ""))

    def test_the_debian_package_holds_the_files_and_depends_on_the_linked_libraries(self):
        with tempfile.TemporaryDirectory() as folder:
            run("cpack", "-G", "DEB", "--config", str(BUILD / "CPackConfig.cmake"), "-B", folder)
            packages = list(Path(folder).glob("*.deb"))
            self.assertEqual(len(packages), 1, packages)
            listing = run("dpkg-deb", "--contents", str(packages[0])).stdout
            for name in ["./usr/bin/orvane", "./usr/share/man/man1/orvane.1", "./usr/share/doc/orvane/examples/hello.ovc",
                         "./usr/share/applications/orvane.desktop", "./usr/share/mime/packages/orvane.xml"]:
                self.assertIn(name, listing)
            fields = run("dpkg-deb", "--field", str(packages[0]), "Package", "Depends").stdout
            self.assertIn("Package: orvane", fields)
            for library in ["libsdl2-2.0-0", "libcairo2", "libcurl4", "libedit2", "libgdk-pixbuf-2.0-0", "libc6"]:
                self.assertIn(library, fields)


if __name__ == "__main__":
    BUILD = Path(sys.argv.pop(1)).resolve()
    unittest.main()
