#!/usr/bin/env python3
"""TinyWeb: serves one folder of the user's pages over HTTP, so they can be previewed the way a
web server delivers them.

    tiny.py ROOT [PORT] [ADDRESS]

PORT defaults to 8080 and ADDRESS to 127.0.0.1, so only this machine can reach the pages unless
the user names another address. The log goes to tinyweb.log in the working folder. The server
ends with the program that started it. Once the
server listens it prints one line starting with "TinyWeb listening" on its standard output; the
editor waits for that line before it says the server runs. SIGTERM ends it with exit code 0.
"""

import functools
import http.server
import ipaddress
import os
import signal
import socket
import sys
import threading
import time

DEFAULT_PORT = 8080
DEFAULT_ADDRESS = "127.0.0.1"


def is_ip_literal(host):
    try:
        ipaddress.ip_address(host)
        return True
    except ValueError:
        return False


def split_host(header):
    """The host name and port of a Host header; port None when it names none."""
    header = header.strip().lower()
    if header.startswith("["):
        end = header.find("]")
        if end < 0:
            return None, None
        host, rest = header[1:end], header[end + 1:]
        port = rest[1:] if rest.startswith(":") else None
    elif header.count(":") == 1:
        host, port = header.split(":")
    else:
        host, port = header, None
    if port is not None:
        if not port.isdigit():
            return None, None
        port = int(port)
    return host, port


class Handler(http.server.SimpleHTTPRequestHandler):
    # Set per server: the names a request may give as its host, and the log file.
    allowed_hosts = frozenset()
    any_ip_literal = False
    log_file = None

    def host_allowed(self):
        # A page of some web site whose name was pointed at this machine (DNS rebinding) sends
        # that site's name as its host: only our own names get an answer.
        header = self.headers.get("Host")
        if header is None:
            return False
        host, port = split_host(header)
        if host is None:
            return False
        if (port if port is not None else 80) != self.server.server_address[1]:
            return False
        return host in self.allowed_hosts or (self.any_ip_literal and is_ip_literal(host))

    def inside_root(self, path):
        # Links inside the folder may not lead out of it.
        real = os.path.realpath(path)
        root = self.directory
        return real == root or real.startswith(root.rstrip(os.sep) + os.sep)

    def send_head(self):
        if not self.host_allowed():
            self.send_error(403, "Host not served here")
            return None
        if not self.inside_root(self.translate_path(self.path)):
            self.send_error(404, "File not found")
            return None
        return super().send_head()

    def log_message(self, format, *args):
        line = "%s - - [%s] %s\n" % (self.address_string(), self.log_date_time_string(), format % args)
        target = self.log_file or sys.stderr
        try:
            target.write(line)
            target.flush()
        except OSError:
            pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def watch_parent():
    """Ends the server when the program that started it has gone, even if that program could
    not stop it (it crashed or was killed), so no server is left holding the port."""
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(1)
        os.kill(os.getpid(), signal.SIGTERM)

    threading.Thread(target=watch, daemon=True).start()


def fail(message, code):
    print("TinyWeb: " + message, flush=True)
    return code


def main(argv):
    if len(argv) < 2 or len(argv) > 4:
        return fail("usage: tiny.py ROOT [PORT] [ADDRESS]", 2)
    root = argv[1]
    if not root or not os.path.isdir(root):
        return fail("the folder to serve does not exist: " + root, 2)
    root = os.path.realpath(root)
    port_text = argv[2] if len(argv) > 2 and argv[2] else str(DEFAULT_PORT)
    if not port_text.isdigit() or not 0 < int(port_text) < 65536:
        return fail("not a port: " + port_text, 2)
    port = int(port_text)
    address = argv[3] if len(argv) > 3 and argv[3] else DEFAULT_ADDRESS
    if not is_ip_literal(address):
        return fail("not an IP address: " + address, 2)
    ip = ipaddress.ip_address(address)

    allowed = {"localhost", str(ip)}
    if ip.is_loopback:
        allowed.update({"127.0.0.1", "::1"})
    Handler.allowed_hosts = frozenset(allowed)
    # Bound to every address, the server may be asked under any of the machine's addresses;
    # a name still has to be localhost.
    Handler.any_ip_literal = ip.is_unspecified
    Server.address_family = socket.AF_INET6 if ip.version == 6 else socket.AF_INET

    try:
        Handler.log_file = open(os.path.join(os.getcwd(), "tinyweb.log"), "a", encoding="utf-8")
    except OSError as error:
        print("TinyWeb: no log file: %s" % error, flush=True)

    try:
        server = Server((str(ip), port), functools.partial(Handler, directory=root))
    except OSError as error:
        return fail("cannot listen on %s port %d: %s" % (ip, port, error.strerror or error), 1)

    def stop(signum, frame):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    watch_parent()
    shown = "[%s]" % ip if ip.version == 6 else str(ip)
    if Handler.log_file:
        Handler.log_file.write("TinyWeb started %s serving %s on %s:%d\n"
                               % (time.strftime("%Y-%m-%d %H:%M:%S"), root, shown, port))
        Handler.log_file.flush()
    print("TinyWeb listening on http://%s:%d/" % (shown, port), flush=True)
    try:
        server.serve_forever()
    except (SystemExit, KeyboardInterrupt):
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
