-- The staff-agreement data centre's two tables as this system writes them: by position, so
-- only the column order is fixed (16 columns of the header, 17 of the items).
CREATE TABLE autorizador_corvane (
  loja VARCHAR(6) NOT NULL,
  sequencia BIGINT NOT NULL,
  campo_002 VARCHAR(100),
  valor DECIMAL(14,2),
  autorizacao BIGINT NOT NULL,
  sequencial BIGINT NOT NULL,
  campo_022 VARCHAR(100),
  campo_023 VARCHAR(100),
  campo_032 VARCHAR(100),
  valor_097 DECIMAL(14,2),
  cartao VARCHAR(30),
  portador VARCHAR(100),
  valor_dinheiro BIGINT,
  itens BIGINT,
  campo_370 VARCHAR(100),
  enviado CHAR(1)
) ENGINE=InnoDB;

CREATE TABLE autorizador_itens_corvane (
  loja VARCHAR(6) NOT NULL,
  autorizacao BIGINT NOT NULL,
  sequencial BIGINT NOT NULL,
  item BIGINT NOT NULL,
  campo_313 VARCHAR(100),
  campo_314 BIGINT,
  campo_315 VARCHAR(10),
  campo_316 VARCHAR(100),
  produto VARCHAR(13),
  descricao VARCHAR(100),
  campo_320 BIGINT,
  preco_maximo DECIMAL(14,2),
  valor_322 DECIMAL(14,2),
  preco_autorizado DECIMAL(14,2),
  resultado VARCHAR(2),
  campo_326 BIGINT,
  quantidade BIGINT,
  PRIMARY KEY (loja, autorizacao, sequencial, item)
) ENGINE=InnoDB;
