#!/usr/bin/env python3
"""HTTPDownload, FTPUpload and FTPDownload against HTTP and FTP servers on
loopback: python3 network_test.py ORVANE."""
import base64
import http.server
import logging
import socket
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.ioloop import IOLoop
from pyftpdlib.servers import FTPServer

logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())  # keeps the server's own log setup away
logging.getLogger("pyftpdlib").setLevel(logging.WARNING)

ORVANE = ""
USER, PASSWORD = "tester", "s3cret"


class Server:
    """The HTTP and FTP servers, each serving its own folder from a thread."""

    def __init__(self, root):
        self.http_folder = root / "http"
        self.ftp_folder = root / "ftp"
        self.http_folder.mkdir()
        self.ftp_folder.mkdir()
        self.requests = []  # (path, User-Agent, Authorization) of every HTTP request

        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            error_message_format = "missing: %(code)d %(message)s\n"
            error_content_type = "text/plain"

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=str(server.http_folder), **kwargs)

            def do_GET(self):
                server.requests.append(
                    (self.path, self.headers.get("User-Agent"), self.headers.get("Authorization")))
                super().do_GET()

            def log_message(self, *args):
                pass

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        authorizer = DummyAuthorizer()
        authorizer.add_user(USER, PASSWORD, str(self.ftp_folder), perm="elradfmw")
        ftp_handler = type("QuietHandler", (FTPHandler,), {"authorizer": authorizer, "auth_failed_timeout": 0.1})
        self.ftp = FTPServer(("127.0.0.1", 0), ftp_handler)
        self.threads = [
            threading.Thread(target=self.http.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True),
            threading.Thread(target=self.ftp.serve_forever, kwargs={"timeout": 0.1}, daemon=True),
        ]
        for thread in self.threads:
            thread.start()

    @property
    def http_address(self):
        return f"127.0.0.1:{self.http.server_address[1]}"

    @property
    def ftp_address(self):
        return f"127.0.0.1:{self.ftp.address[1]}"

    def stop(self):
        self.http.shutdown()
        self.http.server_close()
        self.ftp.close_all()
        for thread in self.threads:
            thread.join(timeout=10)


class RawHttpServer:
    """Answers every connection with the same bytes, then closes it."""

    def __init__(self, response):
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.response = response
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    @property
    def address(self):
        return f"127.0.0.1:{self.listener.getsockname()[1]}"

    def serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            with connection:
                connection.recv(65536)
                connection.sendall(self.response)

    def stop(self):
        self.listener.shutdown(socket.SHUT_RDWR)  # wakes the accept, which a close alone does not
        self.listener.close()
        self.thread.join(timeout=10)


class NoSizeHandler(FTPHandler):
    """A server that refuses SIZE, as some do for files they serve."""

    def ftp_SIZE(self, path):
        self.respond("550 SIZE not allowed")


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def basic(credentials):
    return "Basic " + base64.b64encode(credentials.encode()).decode()


class NetworkTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.server = Server(Path(cls.folder.name))

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def setUp(self):
        self.device = tempfile.TemporaryDirectory()
        self.root = Path(self.device.name)
        self.server.requests.clear()

    def tearDown(self):
        self.device.cleanup()

    def run_script(self, *lines):
        """Runs the lines as a script under a fresh device root; its MsgBox lines."""
        script = self.root / "case.ovc"
        script.write_text("\n".join(lines) + "\n")
        result = subprocess.run([ORVANE, "--headless", "--root", str(self.root), script.name],
                                cwd=self.root, capture_output=True, text=True, timeout=120)
        self.assertEqual((result.returncode, result.stderr), (0, ""), result.stdout)
        return result.stdout.splitlines()

    def http_call(self, *arguments):
        quoted = ", ".join(f'"{argument}"' for argument in arguments)
        return f"MsgBox(HTTPDownload({quoted}))"

    def ftp_call(self, function, local, remote, password=PASSWORD, server=None):
        server = server or self.server.ftp_address
        return f'MsgBox({function}("{local}", "{server}", {remote}, "{USER}", "{password}"))'

    def test_http_download_stores_the_document_and_names_the_agent(self):
        body = bytes(range(256)) * 40  # several chunks, every byte value
        (self.server.http_folder / "data.bin").write_bytes(body)
        self.assertEqual(self.run_script(self.http_call("\\got.bin", self.server.http_address, "/data.bin"),
                                         self.http_call("\\again.bin", self.server.http_address, "data.bin")),
                         ["true", "true"])
        self.assertEqual((self.root / "got.bin").read_bytes(), body)
        self.assertEqual((self.root / "again.bin").read_bytes(), body)  # the missing `/` is added
        self.assertEqual([(path, agent) for path, agent, _ in self.server.requests],
                         [("/data.bin", "Orvane"), ("/data.bin", "Orvane")])

    def test_http_error_page_is_stored_and_counts_as_success(self):
        (self.root / "page.txt").write_text("old content")
        self.assertEqual(self.run_script(self.http_call("\\page.txt", self.server.http_address, "/none.txt")),
                         ["true"])
        self.assertEqual((self.root / "page.txt").read_text(), "missing: 404 File not found\n")

    def test_http_login_parts_follow_the_argument_count(self):
        (self.server.http_folder / "a.txt").write_text("a")
        address = self.server.http_address
        self.run_script(self.http_call("\\1", address, "/a.txt"),
                        self.http_call("\\2", address, "/a.txt", "bob"),
                        self.http_call("\\3", address, "/a.txt", "bob", "pw"))
        self.assertEqual([authorization for _, _, authorization in self.server.requests],
                         [None, basic("bob:"), basic("bob:pw")])

    def test_unreachable_server_gives_false_and_creates_no_file(self):
        dead = f"127.0.0.1:{closed_port()}"
        self.assertEqual(self.run_script(self.http_call("\\http.txt", dead, "/a.txt"),
                                         self.ftp_call("FTPDownload", "\\ftp.txt", '"a.txt"', server=dead),
                                         self.ftp_call("FTPUpload", "\\case.ovc", '"a.txt"', server=dead)),
                         ["false", "false", "false"])
        self.assertFalse((self.root / "http.txt").exists())
        self.assertFalse((self.root / "ftp.txt").exists())

    def test_server_text_that_is_not_a_host_is_refused(self):
        (self.server.http_folder / "a.txt").write_text("a")
        self.assertEqual(self.run_script(
            self.http_call("\\x.txt", f"user@{self.server.http_address}", "/a.txt"),
            self.http_call("\\y.txt", f"{self.server.http_address}/a.txt?", "/b.txt")), ["false", "false"])
        self.assertEqual(self.server.requests, [])

    def test_ftp_upload_round_trip_and_empty_file(self):
        data = bytes(range(256)) * 100  # several 8192-byte chunks
        (self.root / "up.bin").write_bytes(data)
        (self.root / "empty.txt").write_bytes(b"")
        (self.server.ftp_folder / "empty.txt").write_text("to be replaced")
        self.assertEqual(self.run_script(self.ftp_call("FTPUpload", "\\up.bin", '"up.bin"'),
                                         self.ftp_call("FTPUpload", "\\empty.txt", '"empty.txt"'),
                                         self.ftp_call("FTPUpload", "\\up.bin", '"odd #1?;type=a.bin"')),
                         ["true", "true", "true"])
        self.assertEqual((self.server.ftp_folder / "up.bin").read_bytes(), data)
        self.assertEqual((self.server.ftp_folder / "empty.txt").read_bytes(), b"")
        self.assertEqual((self.server.ftp_folder / "odd #1?;type=a.bin").read_bytes(), data)

    def test_ftp_upload_of_missing_local_file_leaves_remote_file_alone(self):
        (self.server.ftp_folder / "keep.txt").write_text("precious")
        self.assertEqual(self.run_script(self.ftp_call("FTPUpload", "\\absent.txt", '"keep.txt"')), ["false"])
        self.assertEqual((self.server.ftp_folder / "keep.txt").read_text(), "precious")

    def test_http_bodies_that_miss_their_declared_length_give_false(self):
        head = b"HTTP/1.1 200 OK\r\nConnection: close\r\n"
        cases = [
            (b"Content-Length: 99999999999999999999999\r\n", "false"),  # does not fit
            (b"Content-Length: 4\r\nContent-Length: 5\r\n", "false"),  # lengths that disagree
            (b"Content-Length: 10\r\n", "false"),  # ends short
            (b"Content-Length: 4\r\n", "true"),
            (b"", "true"),  # no length: the close ends the body
        ]
        for headers, expected in cases:
            with self.subTest(headers=headers):
                server = RawHttpServer(head + headers + b"\r\nabcd")
                try:
                    self.assertEqual(self.run_script(self.http_call("\\got.txt", server.address, "/doc")),
                                     [expected])
                finally:
                    server.stop()

    def test_ftp_download_needs_no_size(self):
        (self.server.ftp_folder / "plain.txt").write_bytes(b"no size asked")
        handler = type("NoSize", (NoSizeHandler,), {"authorizer": self.server.ftp.handler.authorizer})
        server = FTPServer(("127.0.0.1", 0), handler, ioloop=IOLoop())  # closed alone, without the shared one
        thread = threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.1}, daemon=True)
        thread.start()
        try:
            self.assertEqual(self.run_script(self.ftp_call("FTPDownload", "\\plain.txt", '"plain.txt"',
                                                           server=f"127.0.0.1:{server.address[1]}")),
                             ["true"])
        finally:
            server.close_all()
            thread.join(timeout=10)
        self.assertEqual((self.root / "plain.txt").read_bytes(), b"no size asked")

    def test_ftp_download_single_and_missing(self):
        data = b"line\r\n" * 3000  # binary mode keeps the line ends
        (self.server.ftp_folder / "doc.txt").write_bytes(data)
        (self.server.ftp_folder / "zero.txt").write_bytes(b"")
        self.assertEqual(self.run_script(self.ftp_call("FTPDownload", "\\doc.txt", '"doc.txt"'),
                                         self.ftp_call("FTPDownload", "\\zero.txt", '"zero.txt"'),
                                         self.ftp_call("FTPDownload", "\\gone.txt", '"gone.txt"'),
                                         self.ftp_call("FTPDownload", "\\list.txt", '""')),
                         ["true", "true", "false", "false"])
        self.assertEqual((self.root / "doc.txt").read_bytes(), data)
        self.assertEqual((self.root / "zero.txt").read_bytes(), b"")
        self.assertFalse((self.root / "gone.txt").exists())
        self.assertFalse((self.root / "list.txt").exists())

    def test_ftp_table_download(self):
        (self.root / "got").mkdir()
        for name in ["a.txt", "b.txt"]:
            (self.server.ftp_folder / name).write_text(f"content of {name}")
        self.assertEqual(self.run_script(
            self.ftp_call("FTPDownload", "\\got\\", '{"a.txt", "", "b.txt"}'),
            self.ftp_call("FTPDownload", "\\never", "{}"),
            self.ftp_call("FTPDownload", "\\got\\", '{"gone.txt"}')), ["true", "true", "false"])
        self.assertEqual(sorted(path.name for path in (self.root / "got").iterdir()), ["a.txt", "b.txt"])
        for name in ["a.txt", "b.txt"]:
            self.assertEqual((self.root / "got" / name).read_text(), f"content of {name}")

    def test_ftp_table_visit_stops_at_first_failure(self):
        for name in ["here.txt", "here2.txt"]:
            (self.server.ftp_folder / name).write_text(name)
        table = 'var names = {a = "here.txt", b = "here2.txt", c = "gone.txt"}'
        # The table stores the missing name between the other two.
        self.assertEqual(self.run_script(table, "for name in names MsgBox(name) end"),
                         ["here.txt", "gone.txt", "here2.txt"])
        self.assertEqual(self.run_script(table, self.ftp_call("FTPDownload", "\\", "names")), ["false"])
        self.assertEqual((self.root / "here.txt").read_text(), "here.txt")
        self.assertFalse((self.root / "here2.txt").exists())

    def test_ftp_wrong_password_gives_false(self):
        (self.server.ftp_folder / "doc.txt").write_text("doc")
        (self.root / "up.txt").write_text("up")
        self.assertEqual(self.run_script(
            self.ftp_call("FTPDownload", "\\doc.txt", '"doc.txt"', password="wrong"),
            self.ftp_call("FTPDownload", "\\none", "{}", password="wrong"),
            self.ftp_call("FTPUpload", "\\up.txt", '"up.txt"', password="wrong")), ["false", "false", "false"])
        self.assertFalse((self.root / "doc.txt").exists())
        self.assertFalse((self.server.ftp_folder / "up.txt").exists())

    def test_argument_counts(self):
        script = self.root / "counts.ovc"
        for call, message in [('HTTPDownload("a", "b")', "Too few arguments to function"),
                              ('HTTPDownload("a", "b", "c", "d", "e", "f")', "Too many arguments to function"),
                              ('FTPUpload("a", "b", "c", "d")', "Too few arguments to function"),
                              ('FTPDownload("a", "b", "c", "d", "e", "f")', "Too many arguments to function")]:
            with self.subTest(call=call):
                script.write_text(f"MsgBox({call})\n")
                result = subprocess.run([ORVANE, "--headless", "--root", str(self.root), script.name],
                                        cwd=self.root, capture_output=True, text=True, timeout=60)
                self.assertNotEqual(result.returncode, 0)
                native = call.split("(")[0]
                self.assertEqual(result.stderr, f"counts.ovc:1:8: {message}\n  at {native} (native)\n"
                                                "  at main (counts.ovc:1:8)\n")


if __name__ == "__main__":
    ORVANE = str(Path(sys.argv.pop(1)).resolve())
    unittest.main()
