#!/usr/bin/env python3
"""Stand-in for an authoriser's client program: polls a request folder, checks each request
against its layout, takes it and answers from a fixture.

    authsim.py MODE REQUESTS REPLIES FIXTURE LOG

MODE is "comunix" or "funcional". FIXTURE is a JSON file, read again for every request:
    {"config": {...},                      # comunix: "loja", "caixa" (their configured texts)
     "respostas": {KEY: {"linhas": [...],  # reply lines (a CR LF ends each; "{seq}" is the request's number)
                         "modo": "imediato" | "atraso" | "nunca" | "ack" | "parcial"
                                 | "malformado" | "outra_sequencia",
                         "atraso": seconds}}}
KEY is the request's record code (comunix: "9002", "0107", "0903", "0305", "0602") or, for
funcional, its transaction code (field 000-000). Every request taken is logged to LOG as one
JSON line {"arquivo", "linhas", "erros"}; a request that breaks its layout has "erros". The
program stops when a file named "parar" appears in REQUESTS, or after --limite seconds.
"""

import json
import os
import re
import sys
import time

CRLF = b"\r\n"


def cp1252_lines(data, erros):
    if not data.endswith(CRLF):
        erros.append("última linha sem CR LF")
    body = data[:-2] if data.endswith(CRLF) else data
    partes = body.split(CRLF)
    linhas = []
    for n, p in enumerate(partes, 1):
        if b"\n" in p or b"\r" in p:
            erros.append("linha %d: CR ou LF solto" % n)
        try:
            linhas.append(p.decode("cp1252"))
        except UnicodeDecodeError as e:
            erros.append("linha %d: byte fora do Windows-1252 (%s)" % (n, e))
            linhas.append(p.decode("latin-1"))
    return linhas


def campo(erros, nome, texto, largura, tipo):
    if len(texto) != largura:
        erros.append("%s: largura %d, esperada %d (%r)" % (nome, len(texto), largura, texto))
    elif tipo == "9" and not texto.isdigit():
        erros.append("%s: não numérico (%r)" % (nome, texto))
    elif tipo == "9b" and not (texto.isdigit() or texto.strip() == ""):
        erros.append("%s: nem números nem brancos (%r)" % (nome, texto))


def fatia(erros, linha, layout, nome_linha):
    pos = 0
    for nome, largura, tipo in layout:
        campo(erros, "%s %s" % (nome_linha, nome), linha[pos:pos + largura], largura, tipo)
        pos += largura
    if len(linha) != pos:
        erros.append("%s: comprimento %d, esperado %d" % (nome_linha, len(linha), pos))


ITEM_COMUNIX = [("registro", 4, "x"), ("produto", 16, "9"), ("quantidade", 5, "9"), ("liquido", 8, "9"),
                ("preco", 8, "9"), ("descricao", 40, "x"), ("data", 8, "9b"), ("receita", 10, "x"),
                ("conselho", 8, "x"), ("registro_prescritor", 8, "9b"), ("prescritor", 40, "x")]


def comunix_chave(linhas, cfg, erros):
    if not linhas:
        erros.append("pedido vazio")
        return ""
    l0 = linhas[0]
    cod = l0[:4]
    loja, caixa = cfg.get("loja", ""), cfg.get("caixa", "")
    if cod == "9002":
        if linhas != ["9002"]:
            erros.append("verificação: esperado só 9002")
    elif cod == "0107":
        fatia(erros, l0, [("registro", 4, "x"), ("cartao", 16, "9")], "validação")
    elif cod == "0903":
        if not l0.startswith("0903" + loja):
            erros.append("saldo: código da loja")
        if len(l0) > 4 + len(loja) + 16 or len(l0) <= 4 + len(loja):
            erros.append("saldo: comprimento %d" % len(l0))
    elif cod == "0305":
        pre = "0305" + loja + caixa
        if not l0.startswith(pre):
            erros.append("venda: loja e caixa")
        fatia(erros, l0[len(pre):], [("cartao", 16, "x"), ("tipo", 3, "9"), ("total", 12, "9"),
                                     ("parcelas", 2, "9"), ("comanda", 6, "9"), ("zeros", 12, "9"),
                                     ("zero", 1, "9"), ("itens", 2, "9"), ("zeros2", 6, "9")], "venda")
        resto = l0[len(pre):]
        if resto[-8:-6].isdigit() and int(resto[-8:-6]) != len(linhas) - 1:
            erros.append("venda: %s itens anunciados, %d linhas" % (resto[-8:-6], len(linhas) - 1))
        for n, item in enumerate(linhas[1:], 1):
            if not item.startswith("1802"):
                erros.append("item %d: registro" % n)
            fatia(erros, item, ITEM_COMUNIX, "item %d" % n)
    elif cod == "0602":
        pre = "0602" + loja + caixa
        if not l0.startswith(pre):
            erros.append("cancelamento: loja e caixa")
        fatia(erros, l0[len(pre):], [("cartao", 16, "9"), ("autorizacao", 10, "9"), ("total", 12, "9")],
              "cancelamento")
    else:
        erros.append("registro desconhecido %r" % cod)
    return cod


def comunix_resposta(nome):
    base, ext = os.path.splitext(nome)
    return base + {".PED": ".RET", ".ped": ".ret"}.get(ext, ".RET")


LINHA_FUNCIONAL = re.compile(r"^(\d{3})-(\d{3}) = (.*)$")


CAMPOS_FUNCIONAL = {
    "107": ["098"],
    "106": ["003", "005", "009", "025", "027"],
    "52": ["003", "025", "026", "027", "098"],
    "105": ["003", "098", "312"],
}


def funcional_chave(linhas, cfg, erros):
    campos = {}
    for n, l in enumerate(linhas, 1):
        m = LINHA_FUNCIONAL.match(l)
        if not m:
            erros.append("linha %d fora da sintaxe %r" % (n, l))
            continue
        if (m.group(1), m.group(2)) in campos:
            erros.append("linha %d repete o campo %s-%s" % (n, m.group(1), m.group(2)))
        campos[(m.group(1), m.group(2))] = m.group(3)
    if linhas[:1] != ["000-000 = CRT"]:
        erros.append("não começa por 000-000 = CRT")
    if len(linhas) < 2 or not re.match(r"^001-000 = \d{8}$", linhas[1]):
        erros.append("segunda linha sem a sequência de oito dígitos")
    if linhas[-1:] != ["999-999 = "]:
        erros.append("não termina por 999-999 = ")
    transacao = campos.get(("011", "000"), "")
    if transacao not in CAMPOS_FUNCIONAL:
        erros.append("transação %r desconhecida" % transacao)
    for c in CAMPOS_FUNCIONAL.get(transacao, []):
        if (c, "000") not in campos:
            erros.append("transação %s sem o campo %s" % (transacao, c))
    if transacao == "105":
        n = int(campos.get(("312", "000"), "0") or 0)
        for i in range(1, n + 1):
            for c in ("318", "324", "327"):
                if (c, "%03d" % i) not in campos:
                    erros.append("item %d sem o campo %s" % (i, c))
    for (c, o), v in campos.items():
        if c in ("003", "324", "327", "312") and not v.isdigit():
            erros.append("campo %s-%s não numérico %r" % (c, o, v))
    return transacao


def funcional_resposta(nome):
    return os.path.splitext(nome)[0] + ".rsp"


def funcional_ack(nome):
    return os.path.splitext(nome)[0] + ".sta"


def outra_sequencia(nome):
    m = re.search(r"(\d+)(\.\w+)$", nome)
    if not m:
        return "x" + nome
    return nome[:m.start(1)] + str(int(m.group(1)) + 1).zfill(len(m.group(1))) + m.group(2)


def sequencia_de(modo, linhas):
    """The request's own number, which "{seq}" in a fixture line stands for."""
    if modo == "funcional":
        for l in linhas:
            if l.startswith("001-000 = "):
                return l[10:]
    return ""


def grava(caminho, dados):
    tmp = os.path.join(os.path.dirname(caminho), "." + os.path.basename(caminho) + ".tmp")
    with open(tmp, "wb") as f:
        f.write(dados)
    os.replace(tmp, caminho)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    limite = 300.0
    for a in sys.argv[1:]:
        if a.startswith("--limite="):
            limite = float(a.split("=", 1)[1])
    modo, pedidos, respostas, fixture, log = args[:5]
    chave_de = {"comunix": comunix_chave, "funcional": funcional_chave}[modo]
    nome_resposta = {"comunix": comunix_resposta, "funcional": funcional_resposta}[modo]
    fim = time.monotonic() + limite
    with open(os.path.join(os.path.dirname(os.path.abspath(log)), "pronto"), "w") as f:
        f.write("%d\n" % os.getpid())
    pendentes = []  # (instante, caminho, bytes)
    tamanhos = {}
    while time.monotonic() < fim:
        if os.path.exists(os.path.join(pedidos, "parar")):
            break
        agora = time.monotonic()
        for p in [p for p in pendentes if p[0] <= agora]:
            pendentes.remove(p)
            grava(p[1], p[2])
        try:
            nomes = sorted(os.listdir(pedidos))
        except FileNotFoundError:
            nomes = []
        for nome in nomes:
            caminho = os.path.join(pedidos, nome)
            if nome.startswith(".") or nome == "parar" or not os.path.isfile(caminho):
                continue
            if modo == "funcional" and not nome.upper().endswith(".ENV"):
                continue
            tam = os.path.getsize(caminho)
            if tamanhos.get(nome) != tam:  # taken only once its size holds over two looks
                tamanhos[nome] = tam
                continue
            tamanhos.pop(nome, None)
            with open(caminho, "rb") as f:
                dados = f.read()
            os.remove(caminho)
            try:
                with open(fixture, encoding="utf-8") as f:
                    fx = json.load(f)
            except (OSError, ValueError):
                fx = {}
            erros = []
            linhas = cp1252_lines(dados, erros)
            chave = chave_de(linhas, fx.get("config", {}), erros)
            with open(log, "a", encoding="utf-8") as f:
                f.write(json.dumps({"arquivo": nome, "linhas": linhas, "erros": erros}, ensure_ascii=False) + "\n")
            r = fx.get("respostas", {}).get(chave)
            if r is None:
                continue
            comportamento = r.get("modo", "imediato")
            seq = sequencia_de(modo, linhas)
            corpo = b"".join(l.replace("{seq}", seq).encode("cp1252") + CRLF for l in r.get("linhas", []))
            destino = os.path.join(respostas, nome_resposta(nome))
            if modo == "funcional" and comportamento != "nunca":
                grava(os.path.join(respostas, funcional_ack(nome)), b"OK" + CRLF)
            if comportamento in ("nunca", "ack"):
                continue
            if comportamento == "parcial":
                with open(destino, "wb") as f:
                    f.write(corpo[: max(1, len(corpo) // 2)].rstrip(b"\r\n"))
                continue
            if comportamento == "malformado":
                corpo = b"".join(l.replace("{seq}", seq).encode("cp1252") + CRLF
                                 for l in r.get("malformado", ["???"]))
            if comportamento == "outra_sequencia":
                destino = os.path.join(respostas, outra_sequencia(nome_resposta(nome)))
            atraso = float(r.get("atraso", 0)) if comportamento == "atraso" else 0.0
            pendentes.append((time.monotonic() + atraso, destino, corpo))
        time.sleep(0.005)
    return 0


if __name__ == "__main__":
    sys.exit(main())
