#pragma once
// The key of one parameter: its group (par_tabela) and its code (par_posicao). The named
// keys are in ParamChaves.h (generated from common/parametros/catalogo.tsv); read and write through the overloads below, which take the
// session's station rules of LeParametro and GravaParametro.

#include <QString>
#include <initializer_list>

namespace Param {

struct ParamKey {
  static constexpr int kTamanho = 20;  // width of par_posicao

  short tabela = 0;
  char posicao[kTamanho + 1] = {};

  QString codigo() const { return QString::fromLatin1(posicao); }
  friend constexpr bool operator==(const ParamKey&, const ParamKey&) = default;

  // One piece of a code built at run time: a text or a number written in decimal digits.
  struct Parte {
    Parte(const char* t) : texto(QString::fromLatin1(t)) {}
    Parte(const QString& t) : texto(t) {}
    Parte(int n) : texto(QString::number(n)) {}
    QString texto;
  };
  // The pieces joined without separator ("11", company 1, establishment 2 -> "1112").
  // Raises error 5 when the code is wider than the column.
  static ParamKey Composta(short tabela, std::initializer_list<Parte> partes);
};

// "6/08", as messages write a key.
QString Rotulo(const ParamKey& chave);

// FuncoesDiv::LeParametro and FuncoesDiv::GravaParametro of one named key; an empty station
// is the "GERAL" row.
QString LeParametro(const ParamKey& chave, bool obrigatorio = false, const QString& estacao = {});
void GravaParametro(const ParamKey& chave, const QString& valor, const QString& comentario,
                    const QString& estacao, short seq, const QString& modulo, const QString& obs);

}  // namespace Param
