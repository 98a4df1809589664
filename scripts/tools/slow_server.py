#!/usr/bin/env python3
"""Serves a folder on loopback, each answer after a pause, and prints its port first.

    python3 scripts/tools/slow_server.py FOLDER SECONDS > port.txt &

For moments that must show a download still on its way (the start-up screen's refresh lines).
"""
import functools
import http.server
import socketserver
import sys
import time


class SlowHandler(http.server.SimpleHTTPRequestHandler):
    pause = 0.0

    def do_GET(self):
        time.sleep(self.pause)
        super().do_GET()

    def log_message(self, *args):
        pass


def main():
    folder, pause = sys.argv[1], float(sys.argv[2])
    SlowHandler.pause = pause
    socketserver.ThreadingTCPServer.daemon_threads = True
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), functools.partial(SlowHandler, directory=folder)) as srv:
        print(srv.server_address[1], flush=True)
        srv.serve_forever()


if __name__ == "__main__":
    main()
