-- Per-station work tables of the sales reports: the payment report condenses a period's
-- instalments per seller and payment condition, the half-year report keeps six month
-- figures per seller and customer. Each station reads and writes only its own rows.
create table spool_pagto (
  id             {{AUTO_ID}},
  estacao        varchar(50)   not null,
  col_codigo     integer,
  col_nome       varchar(60),
  cpr_num        integer,
  cpr_nome       varchar(60),
  valor_vendido  numeric(19,4),
  valor_recebido numeric(19,4)
);
create index spool_pagto_estacao on spool_pagto (estacao);

create table spool_vendas (
  id         {{AUTO_ID}},
  estacao    varchar(50)   not null,
  col_codigo integer,
  cf_codigo  varchar(20),
  cf_nome    varchar(60),
  cf_cidade  varchar(60),
  mes01      numeric(19,4) default 0,
  mes02      numeric(19,4) default 0,
  mes03      numeric(19,4) default 0,
  mes04      numeric(19,4) default 0,
  mes05      numeric(19,4) default 0,
  mes06      numeric(19,4) default 0
);
create index spool_vendas_estacao on spool_vendas (estacao);

-- The service-order report reads the equipment of an order, and the collaborator and the
-- equipment of each part used.
create table ordservico_equipto (
  emp_codigo smallint     not null,
  est_codigo smallint     not null,
  os_numero  integer      not null,
  os_compl   varchar(20)  not null,
  os_item    integer      not null,
  os_produto varchar(60),
  os_marca   varchar(40),
  os_defeito varchar(255),
  primary key (emp_codigo, est_codigo, os_numero, os_compl, os_item)
);
alter table ordservico_itens add column col_codigo integer;
alter table ordservico_itens add column os_equipto integer;
