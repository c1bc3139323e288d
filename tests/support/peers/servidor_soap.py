#!/usr/bin/python3
# The card web service stand-in for the tests: a SOAP 1.1 peer over real HTTP on loopback.
#
#   servidor_soap.py <port> <folder>
#
# A test names its scenario in the service address: GET /<scenario>/servico.wsdl serves the
# description (soap/servico.wsdl, its endpoint pointed at /<scenario>/soap), and POST
# /<scenario>/soap answers the envelope. A scenario is <folder>/<scenario>/cenario.json (written
# by the test) or soap/<scenario>.json (the fixed ones):
#   {"modo": "" | "falha" | "http500" | "malformado" | "demora" | "descricao_ilegivel",
#    "descricao": "servico.wsdl", "segundos": 30,
#    "respostas": [{"metodo": "...", "argumentos": ["...", ...], "resposta": "..."}]}
# A reply is chosen by method and arguments (a reply without "argumentos" takes any); none
# found is a SOAP fault. Every request is appended to <folder>/<scenario>/pedidos.jsonl
# (method, arguments, soapAction, envelope), so tests check what the client sent.
# The server ends by itself when the folder disappears.
import json
import os
import sys
import threading
import time
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from xml.sax.saxutils import escape

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "soap")
ENV = "http://schemas.xmlsoap.org/soap/envelope/"


def local(tag):
    return tag.rsplit("}", 1)[-1]


class Handler(BaseHTTPRequestHandler):
    folder = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def scenario(self):
        parts = [p for p in self.path.split("?")[0].split("/") if p]
        name = parts[0] if parts else ""
        if not name or name.startswith("."):
            return name, {}
        for path in (os.path.join(self.folder, name, "cenario.json"), os.path.join(FIXTURES, name + ".json")):
            if os.path.isfile(path):
                with open(path, encoding="utf-8") as f:
                    return name, json.load(f)
        return name, {}

    def send(self, status, body, ctype="text/xml; charset=utf-8"):
        data = body.encode("utf-8") if isinstance(body, str) else body
        try:
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        name, cfg = self.scenario()
        if cfg.get("modo") == "descricao_ilegivel":
            return self.send(200, "<definitions><message name='x'><part")
        with open(os.path.join(FIXTURES, cfg.get("descricao", "servico.wsdl")), encoding="utf-8") as f:
            wsdl = f.read()
        host = self.headers.get("Host", "127.0.0.1")
        self.send(200, wsdl.replace("{ENDPOINT}", "http://%s/%s/soap" % (host, name)))

    def do_POST(self):
        name, cfg = self.scenario()
        body = self.rfile.read(int(self.headers.get("Content-Length", "0") or 0))
        method, args = "", []
        try:
            root = ET.fromstring(body)
            call = list(root.find("{%s}Body" % ENV))[0]
            method, args = local(call.tag), [c.text or "" for c in call]
        except Exception:
            pass
        record = {"metodo": method, "argumentos": args, "soapaction": self.headers.get("SOAPAction", ""),
                  "envelope": body.decode("utf-8", "replace")}
        os.makedirs(os.path.join(self.folder, name), exist_ok=True)
        with open(os.path.join(self.folder, name, "pedidos.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps(record, ensure_ascii=False) + "\n")
        mode = cfg.get("modo", "")
        if mode == "http500":
            return self.send(500, "<html><body>Internal Server Error</body></html>", "text/html")
        if mode == "malformado":
            return self.send(200, "<soap:Envelope xmlns:soap='%s'><soap:Body><r>sem fim" % ENV)
        if mode == "demora":
            time.sleep(float(cfg.get("segundos", 30)))
        if mode == "falha":
            return self.fault(cfg.get("texto", "Servidor indisponível"))
        for r in cfg.get("respostas", []):
            if r.get("metodo") == method and ("argumentos" not in r or r["argumentos"] == args):
                return self.send(200, (
                    "<?xml version='1.0' encoding='utf-8'?><soap:Envelope xmlns:soap='%s'><soap:Body>"
                    "<m:%sResponse xmlns:m='urn:ServicoCartao'><return>%s</return></m:%sResponse>"
                    "</soap:Body></soap:Envelope>") % (ENV, method, escape(r.get("resposta", ""), {"\r": "&#13;"}), method))
        self.fault("Nenhuma resposta para %s(%s)" % (method, ", ".join(args)))

    def fault(self, text):
        self.send(500, ("<?xml version='1.0' encoding='utf-8'?><soap:Envelope xmlns:soap='%s'><soap:Body>"
                        "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>%s</faultstring>"
                        "</soap:Fault></soap:Body></soap:Envelope>") % (ENV, escape(text)))


def main():
    port, folder = int(sys.argv[1]), sys.argv[2]
    Handler.folder = folder
    server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True

    def watch():
        while os.path.isdir(folder):
            time.sleep(1)
        server.shutdown()

    threading.Thread(target=watch, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
