-- The other dialects' iif(condition, then, else), so that the same SQL text runs here.
-- anycompatible unifies mixed numbers (iif(c, 1, 2.5)); the text form takes bare literals.
create or replace function iif(boolean, anycompatible, anycompatible) returns anycompatible
  language sql immutable as $$ select case when $1 then $2 else $3 end $$;

create or replace function iif(boolean, text, text) returns text
  language sql immutable as $$ select case when $1 then $2 else $3 end $$;
