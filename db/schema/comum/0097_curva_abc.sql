-- Per-station work tables of the ABC curves. The customer curves keep one row per customer
-- document and seller (spool_curvabc) and the printed lines (spool_curvabc_mes, `id` being
-- the line's number in the run) of the current period, and the same two of the previous
-- period (_02). The product curve keeps one row per product of the current period beside its
-- figures of the previous one. Each station reads and writes only its own rows; `chave` is
-- the rows' own key.
create table spool_curvabc (
  chave    {{AUTO_ID}},
  estacao  varchar(50)   not null,
  clifor   varchar(100),
  vend     integer,
  total    numeric(19,4),
  qtde     integer,
  media    numeric,
  telefone varchar(15)
);
create index spool_curvabc_estacao on spool_curvabc (estacao);

create table spool_curvabc_02 (
  chave    {{AUTO_ID}},
  estacao  varchar(50)   not null,
  clifor   varchar(100),
  vend     integer,
  total    numeric(19,4),
  qtde     integer,
  media    numeric,
  telefone varchar(15)
);
create index spool_curvabc_02_estacao on spool_curvabc_02 (estacao);

create table spool_curvabc_mes (
  chave   {{AUTO_ID}},
  estacao varchar(50)   not null,
  class   integer,
  part    numeric,
  clifor  varchar(100),
  vend    integer,
  total   numeric(19,4),
  comp    integer,
  media   numeric,
  tele    varchar(15),
  filial  varchar(1),
  id      integer
);
create index spool_curvabc_mes_estacao on spool_curvabc_mes (estacao, vend, id);

create table spool_curvabc_mes_02 (
  chave   {{AUTO_ID}},
  estacao varchar(50)   not null,
  class   integer,
  part    numeric,
  clifor  varchar(100),
  vend    integer,
  total   numeric(19,4),
  comp    integer,
  media   numeric,
  tele    varchar(15),
  filial  varchar(1),
  id      integer
);
create index spool_curvabc_mes_02_estacao on spool_curvabc_mes_02 (estacao, vend, id);

create table spool_curvabc_produto (
  chave       {{AUTO_ID}},
  estacao     varchar(50)   not null,
  prod_codigo varchar(20),
  prod_descr  varchar(60),
  atual_class integer,
  atual_part  numeric(19,2),
  atual_qtde  numeric(19,4),
  atual_peso  numeric(19,4),
  atual_valor numeric(19,4),
  ant_class   integer,
  ant_part    numeric(19,2),
  ant_qtde    numeric(19,4),
  ant_peso    numeric(19,4),
  ant_valor   numeric(19,4)
);
create index spool_curvabc_produto_estacao on spool_curvabc_produto (estacao, atual_class);
