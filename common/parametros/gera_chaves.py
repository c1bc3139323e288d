#!/usr/bin/env python3
"""Writes ParamChaves.h, the named parameter keys, from catalogo.tsv.

Run it after every change of the catalogue:  python3 common/parametros/gera_chaves.py
The test CatalogoTest.ChavesGeradasBatemComOCatalogo fails while the header is stale.
"""
import csv
import os
import re
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
COLUNAS = ['ordem', 'tabela', 'posicao', 'estacao', 'padrao', 'tipo_padrao', 'coment', 'seq', 'modulo', 'obs', 'nome']

# Keys the programs read or write that the catalogue does not hold.
EXTRAS = [
    ('PastaExportacaoRelatorio', 16, '000001', 'folder of the report viewer\'s export dialog'),
    ('VersaoConveniadas', 9, '31', 'version (yyyymmdd) of the last agreement-company update'),
    ('VersaoProdutos', 9, '32', 'version (yyyymmdd) of the last product and rule update'),
]


def le_catalogo(caminho):
    with open(caminho, encoding='utf-8', newline='') as f:
        linhas = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
    if linhas[0] != COLUNAS:
        sys.exit('catalogo.tsv: cabeçalho inesperado')
    return [dict(zip(COLUNAS, l)) for l in linhas[1:] if l]


def comentario(texto):
    return texto.strip().replace('*/', '* /')


def funcao(l):
    """A key whose code is built from the company (and establishment)."""
    partes = re.split(r'(\{empresa\}|\{estab\})', l['posicao'])
    args = []
    expr = []
    for p in partes:
        if p == '{empresa}':
            args.append('short empresa')
            expr.append('empresa')
        elif p == '{estab}':
            args.append('short estab')
            expr.append('estab')
        elif p:
            expr.append('"%s"' % p)
    return args, expr


def main():
    linhas = le_catalogo(os.path.join(AQUI, 'catalogo.tsv'))
    out = []
    w = out.append
    w('#pragma once')
    w('// Named keys of the parameters table. GENERATED from catalogo.tsv by gera_chaves.py:')
    w('// do not edit by hand. Read them with Param::LeParametro(Param::ModeloImpressora).')
    w('')
    w('#include "common/ParamKey.h"')
    w('')
    w('namespace Param {')
    w('')
    fixas = []
    for l in linhas:
        w('// %s/%s "%s" (%s)' % (l['tabela'], l['posicao'], comentario(l['coment']), l['modulo']))
        if '{' in l['posicao']:
            args, expr = funcao(l)
            w('inline ParamKey %s(%s) { return ParamKey::Composta(%s, {%s}); }'
              % (l['nome'], ', '.join(args), l['tabela'], ', '.join(expr)))
        else:
            w('inline constexpr ParamKey %s{%s, "%s"};' % (l['nome'], l['tabela'], l['posicao']))
            fixas.append(l['nome'])
    w('')
    w('// ---- Keys outside the catalogue')
    w('// 2/"1"+kind: the printer of each document kind (1 to 11), one row per station.')
    w('inline ParamKey ImpressoraDocumento(short tipo) { return ParamKey::Composta(2, {"1", tipo}); }')
    w('// 6/"4"+series+company: the last invoice number of a series for the company.')
    w('inline ParamKey UltimaNotaDaSerie(const QString& serie, short empresa) {')
    w('  return ParamKey::Composta(6, {"4", serie, empresa});')
    w('}')
    for nome, t, p, texto in EXTRAS:
        w('// %s/%s: %s.' % (t, p, texto))
        w('inline constexpr ParamKey %s{%s, "%s"};' % (nome, t, p))
    w('')
    w('// Every fixed key of the catalogue, in its order.')
    w('inline constexpr ParamKey ChavesFixasDoCatalogo[] = {')
    for i in range(0, len(fixas), 4):
        w('    ' + ', '.join(fixas[i:i + 4]) + ',')
    w('};')
    w('')
    w('}  // namespace Param')
    with open(os.path.join(AQUI, '..', 'ParamChaves.h'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
